/*
 * Turns script text into the frame-ordered events that the driver replays. ScriptParse strips
 * comments, splits each line into words and hands them to ParseLine, which appends one or more
 * events or returns a message. The first bad line ends the parse, and events from earlier lines
 * then stay in the output, unsorted.
 */
#include "tools/headless/script.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/key_codes.h"

namespace {

// A whole number within the int range: decimal, or hex after "0x"; nothing before or after.
bool ParseInt(const std::string& s, int* out) {
    // strtoll would skip leading space and read an empty string as 0, so both are refused first.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) != 0) return false;
    // strtoll sets errno on overflow but never clears it; a stale ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 0);
    if (*end != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

// A key by name, or by its code in hex ("0x2B"). Names come first, so "1" is
// the 1 key (code 0x02), not code 1 (Esc).
bool ParseKey(const std::string& s, int* code) {
    for (const KeyCodeName& k : kKeyCodeNames) {
        if (strcasecmp(k.name, s.c_str()) == 0) {
            *code = k.code;
            return true;
        }
    }
    // Codes need the prefix: "0x2B" gives 43, while "43" is refused unless a key has that name.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    return hex && ParseInt(s, code) && *code >= 0 && *code < 256;
}

// The events of one line; empty when the line is right, else what is wrong.
std::string ParseLine(const std::vector<std::string>& w, std::vector<ScriptEvent>* out) {
    const std::string unreadable = "cannot read the line";
    int frame = 0;
    if (w.size() < 2) return unreadable;
    if (!ScriptParseFrame(w[0], &frame))
        return "frame " + w[0] + " is not one of 0.." + std::to_string(kScriptLastFrame);
    const std::string& verb = w[1];
    int a = 0, b = 0;
    if (verb == "key" && w.size() == 4 && (w[2] == "down" || w[2] == "up")) {
        if (!ParseKey(w[3], &a)) return "no key is named or coded " + w[3];
        out->push_back({frame, SCRIPT_KEY, a, w[2] == "down" ? 1 : 0});
        return {};
    }
    if ((verb == "move" || verb == "point" || verb == "click") && w.size() == 4 &&
        ParseInt(w[2], &a) && ParseInt(w[3], &b)) {
        if (verb == "move") {
            out->push_back({frame, SCRIPT_MOVE, a, b});
        } else {
            out->push_back({frame, SCRIPT_POINT, a, b});
            if (verb == "click") {
                out->push_back({frame, SCRIPT_BUTTON, 0, 1});
                // Cannot overflow, as ScriptParseFrame stops at INT_MAX - 1.
                out->push_back({frame + 1, SCRIPT_BUTTON, 0, 0});
            }
        }
        return {};
    }
    if (verb == "button" && w.size() == 4 && (w[2] == "left" || w[2] == "right") &&
        (w[3] == "down" || w[3] == "up")) {
        out->push_back({frame, SCRIPT_BUTTON, w[2] == "left" ? 0 : 1, w[3] == "down" ? 1 : 0});
        return {};
    }
    return unreadable;
}

} // namespace

bool ScriptParseFrame(const std::string& s, int* frame) {
    return ParseInt(s, frame) && *frame >= 0 && *frame <= kScriptLastFrame;
}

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
        const std::string wrong = ParseLine(w, out);
        if (!wrong.empty()) {
            *error = "input line " + std::to_string(number) + ": " + wrong + ": \"" + line + "\"";
            return false;
        }
    }
    // The driver stops at the first event of a later frame, so order matters. Stability keeps a
    // click's point ahead of its press: a click on frame 5 followed by a key line for frame 5
    // gives point, press, key, then the release on 6. Events already in the output are sorted in
    // too, which merges repeated --input files.
    std::stable_sort(out->begin(), out->end(),
                     [](const ScriptEvent& l, const ScriptEvent& r) { return l.frame < r.frame; });
    return true;
}
