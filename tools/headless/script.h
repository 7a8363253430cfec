// The driver's input script: lines "FRAME EVENT", '#' to the line end a comment.
#pragma once
#include <string>
#include <vector>

enum ScriptEventKind { SCRIPT_KEY, SCRIPT_MOVE, SCRIPT_POINT, SCRIPT_BUTTON };

struct ScriptEvent {
    int frame;
    ScriptEventKind kind;
    int a; // key code, dx, x, or button (0 left, 1 right)
    int b; // key down, dy, y, or button down (1/0)
};

// Events in frame order (a click becomes point + press, and a release one
// frame later). False with a message naming the line when a line is wrong.
bool ScriptParse(const std::string& text, std::vector<ScriptEvent>* out, std::string* error);
