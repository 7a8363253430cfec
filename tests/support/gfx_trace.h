// The device calls made while a piece of drawing runs, one trace line each (the
// format is described in platform/gfx/gfx_trace.cpp).
#pragma once
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx.h"

// The trace lines of `run`, without the header's comment and texture lines.
inline std::vector<std::string> TraceLines(const std::function<void()>& run) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("veldrune-trace-" + std::to_string(getpid()) + ".txt"))
                                 .string();
    GfxTraceBegin(path.c_str(), 0);
    run();
    GfxTraceEnd();
    std::vector<std::string> lines;
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);)
        if (line[0] != '#' && line.rfind("texture ", 0) != 0) lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
}

// The trace's name of a texture made by `make`: its creation number.
inline std::string TracedTextureId(const std::function<void()>& make) {
    for (const std::string& line : TraceLines(make)) {
        unsigned id = 0;
        if (std::sscanf(line.c_str(), "CreateTexture %u", &id) == 1) return std::to_string(id);
    }
    return "?";
}

// Only the lines that start with one of the given words.
inline std::vector<std::string> LinesOf(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        for (const std::string& w : words)
            if (line.rfind(w + " ", 0) == 0) {
                out.push_back(line);
                break;
            }
    return out;
}

// A traced vertex: position, depth, rhw, colour and texture coordinates, as
// many as its format has.
struct TracedVertex {
    float x = 0, y = 0, z = 0, rhw = 0;
    unsigned diffuse = 0;
    float u = 0, v = 0;
};

// The vertices of the n-th draw (from 0) of the lines.
inline std::vector<TracedVertex> DrawVertices(const std::vector<std::string>& lines, int n) {
    std::vector<TracedVertex> out;
    int draw = -1;
    for (const std::string& line : lines) {
        if (line.rfind("Draw ", 0) == 0) {
            ++draw;
            continue;
        }
        if (draw != n || line.rfind("v ", 0) != 0) continue;
        TracedVertex t;
        std::istringstream s(line.substr(2));
        s >> t.x >> t.y >> t.z >> t.rhw >> std::hex >> t.diffuse >> std::dec >> t.u >> t.v;
        out.push_back(t);
    }
    return out;
}
