#include "tools/headless/script.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/key_codes.h"

namespace {

bool ParseInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (*end != 0) return false;
    *out = static_cast<int>(v);
    return true;
}

bool ParseKey(const std::string& s, int* code) {
    if (ParseInt(s, code)) return *code >= 0 && *code < 256;
    for (const KeyCodeName& k : kKeyCodeNames) {
        if (strcasecmp(k.name, s.c_str()) == 0) {
            *code = k.code;
            return true;
        }
    }
    return false;
}

bool ParseLine(const std::vector<std::string>& w, std::vector<ScriptEvent>* out) {
    int frame = 0;
    if (w.size() < 2 || !ParseInt(w[0], &frame) || frame < 1) return false;
    const std::string& verb = w[1];
    int a = 0, b = 0;
    if (verb == "key" && w.size() == 4 && (w[2] == "down" || w[2] == "up") && ParseKey(w[3], &a)) {
        out->push_back({frame, SCRIPT_KEY, a, w[2] == "down" ? 1 : 0});
        return true;
    }
    if ((verb == "move" || verb == "point" || verb == "click") && w.size() == 4 &&
        ParseInt(w[2], &a) && ParseInt(w[3], &b)) {
        if (verb == "move") {
            out->push_back({frame, SCRIPT_MOVE, a, b});
        } else {
            out->push_back({frame, SCRIPT_POINT, a, b});
            if (verb == "click") {
                out->push_back({frame, SCRIPT_BUTTON, 0, 1});
                out->push_back({frame + 1, SCRIPT_BUTTON, 0, 0});
            }
        }
        return true;
    }
    if (verb == "button" && w.size() == 4 && (w[2] == "left" || w[2] == "right") &&
        (w[3] == "down" || w[3] == "up")) {
        out->push_back({frame, SCRIPT_BUTTON, w[2] == "left" ? 0 : 1, w[3] == "down" ? 1 : 0});
        return true;
    }
    return false;
}

} // namespace

bool ScriptParse(const std::string& text, std::vector<ScriptEvent>* out, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (!ParseLine(w, out)) {
            *error = "input line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    std::stable_sort(out->begin(), out->end(),
                     [](const ScriptEvent& l, const ScriptEvent& r) { return l.frame < r.frame; });
    return true;
}
