// A frame trace (format in platform/gfx/gfx_trace.cpp) read back and drawn
// again through the device, as the benchmark of the game's real frame does.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx.h"

class GfxReplay {
  public:
    GfxReplay() = default;
    GfxReplay(const GfxReplay&) = delete;
    GfxReplay& operator=(const GfxReplay&) = delete;
    ~GfxReplay();

    // Reads the trace and makes its textures on the device from
    // DIR/texture-ID.png (as GfxTraceSaveTextures writes them), each checked
    // against the trace's hash. False, with what is wrong and on which line,
    // for anything else.
    bool Load(GfxDevice* device, const std::string& trace, const std::string& texture_dir,
              std::string* error);
    // Makes the trace's calls on the device, in order. The textures it
    // creates were made by Load and the ones it releases stay, so the frame
    // can be drawn again and again.
    void Play() const;
    // The trace's draws, vertices and covered pixels (as GfxTraceLoad counts them).
    GfxTraceLoad Work() const { return work_; }

  private:
    enum Op : uint8_t {
        OP_PRESENT,
        OP_CLEAR,
        OP_BEGIN,
        OP_END,
        OP_RENDER_STATE,
        OP_STAGE_STATE,
        OP_TEXTURE,
        OP_VERTEX_FORMAT,
        OP_DRAW,
    };
    struct Call {
        Op op;
        uint32_t a = 0;      // state, texture id, vertex format, primitive type, colour
        uint32_t b = 0;      // value, primitive count
        float depth = 0;     // of a clear
        size_t vertices = 0; // a draw's first byte in vertices_
        uint32_t stride = 0;
        uint32_t vertex_count = 0;
    };
    bool ReadTexture(const std::string& dir, const char* rest, std::string* error);
    bool ReadLine(const std::string& line, const std::string& dir, std::string* error);

    GfxDevice* device_ = nullptr;
    std::vector<Call> calls_;
    std::vector<uint8_t> vertices_;
    std::map<uint32_t, GfxTexture*> textures_; // by the trace's id
    uint32_t fvf_ = 0;
    int pending_ = 0; // vertex lines the last draw still has to read
    GfxTraceLoad work_;
};
