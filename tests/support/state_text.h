// Reading the headless driver's state files (--state) as text: the tests look
// for the parts they expect rather than parse the whole snapshot.
#pragma once
#include <cstddef>
#include <string>

namespace state_text {

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A part of a state file: from `key` to the first `end` after it.
inline std::string Part(const std::string& state, const std::string& key, const std::string& end) {
    const size_t at = state.find(key);
    if (at == std::string::npos) return "<no " + key + ">";
    return state.substr(at, state.find(end, at) + end.size() - at);
}

} // namespace state_text
