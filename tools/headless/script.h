// The driver's input script: lines "FRAME EVENT", '#' to the line end a comment.
#pragma once
#include <climits>
#include <string>
#include <vector>

enum ScriptEventKind { SCRIPT_KEY, SCRIPT_MOVE, SCRIPT_POINT, SCRIPT_BUTTON };

struct ScriptEvent {
    int frame;
    ScriptEventKind kind;
    int a; // key code, dx, x, or button (0 left, 1 right)
    int b; // key down, dy, y, or button down (1/0)
};

// Frames a script may name: a click's release comes one frame after its press.
inline constexpr int kScriptLastFrame = INT_MAX - 1;

// A frame number of 0..kScriptLastFrame, in decimal or hex.
bool ScriptParseFrame(const std::string& s, int* frame);
// Events in frame order (a click becomes point + press, and a release one
// frame later). False with a message naming the line when a line is wrong.
bool ScriptParse(const std::string& text, std::vector<ScriptEvent>* out, std::string* error);
