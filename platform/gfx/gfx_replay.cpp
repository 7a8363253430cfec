/*
 * Turns a text trace of drawing calls into calls that can be issued again on a device. Load parses
 * the trace line by line through ReadLine, which makes the textures, appends to a list of calls
 * and packs vertices into one shared byte buffer; Play then walks the list in order. Parsing, file
 * reading and texture creation all happen in Load, so Play has only device calls to make, and it
 * relies on a Load that succeeded. The vertex format last read and the number of vertices still
 * due carry over from line to line and decide how the next line is read.
 */
#include "platform/gfx_replay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_trace.h"

namespace {

// The index of `name` among `names`, or -1.
template <size_t N> int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Reads the words of a line one by one, numbers in the trace's notations.
class Words {
  public:
    explicit Words(const char* line) : at_(line) {}
    // Gives an empty word at the end of the line, which Unsigned and Float report as failure.
    std::string Word() {
        while (*at_ == ' ') ++at_;
        const char* start = at_;
        while (*at_ != ' ' && *at_ != 0) ++at_;
        return {start, at_};
    }
    bool Unsigned(uint32_t* v) {
        const std::string w = Word();
        char* end = nullptr;
        errno = 0;
        // Base 0 takes decimal and 0x notation alike, so "255" and "0xff" both give 255.
        const unsigned long n = std::strtoul(w.c_str(), &end, 0);
        // The whole word must be a number: "12x" stops at the x and fails. *v is written only on
        // success.
        if (w.empty() || *end != 0 || errno != 0 || n > UINT32_MAX) return false;
        *v = static_cast<uint32_t>(n);
        return true;
    }
    bool Float(float* v) {
        const std::string w = Word();
        char* end = nullptr;
        *v = std::strtof(w.c_str(), &end);
        return !w.empty() && *end == 0;
    }
    bool AtEnd() {
        while (*at_ == ' ') ++at_;
        return *at_ == 0;
    }

  private:
    // Points into the caller's text, which must outlive this reader.
    const char* at_;
};

uint32_t ParseFormat(const std::string& flags) {
    uint32_t fvf = 0;
    size_t from = 0;
    while (from <= flags.size()) {
        // The last flag has no bar after it, so the end of the text stands in. "XYZRHW|TEX1" is
        // cut at 6 and then at 11; from becomes 12, past the size of 11, and the loop ends.
        const size_t bar = std::min(flags.find('|', from), flags.size());
        const std::string f = flags.substr(from, bar - from);
        fvf |= f == "XYZRHW"     ? GFX_FVF_XYZRHW
               : f == "DIFFUSE"  ? GFX_FVF_DIFFUSE
               : f == "SPECULAR" ? GFX_FVF_SPECULAR
               : f == "TEX1"     ? GFX_FVF_TEX1
                                 : 0;
        from = bar + 1;
    }
    return fvf;
}

// Appends the four bytes at v as they lie in memory, which serves floats and 32-bit colours alike.
void Put(std::vector<uint8_t>* bytes, const void* v) {
    const auto* p = static_cast<const uint8_t*>(v);
    bytes->insert(bytes->end(), p, p + 4);
}

} // namespace

GfxReplay::~GfxReplay() {
    for (auto& [id, texture] : textures_) GfxReleaseTexture(texture);
}

// "ID WxH FORMAT HASH": the page from its file, as the trace saw it.
bool GfxReplay::ReadTexture(const std::string& dir, const char* rest, std::string* error) {
    Words w(rest);
    uint32_t id = 0, format = 0, hash = 0;
    // The && chain reads the fields in their order on the line. The size only has to be present;
    // it is not compared with the picture.
    const bool read = w.Unsigned(&id) && !w.Word().empty() && w.Unsigned(&format) &&
                      w.Unsigned(&hash) && w.AtEnd();
    if (!read) return false;
    // An id that comes again keeps its first texture, and the file is not read a second time.
    if (textures_.count(id) != 0) return true;
    const std::string path = dir + "/texture-" + std::to_string(id) + ".png";
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened leaves this empty, which the test below reports together with a
    // failed creation.
    const std::string bytes{std::istreambuf_iterator<char>(f), {}};
    GfxTexture* t = nullptr;
    if (bytes.empty() ||
        GfxCreateTextureFromFileInMemory(device_, bytes.data(), static_cast<uint32_t>(bytes.size()),
                                         &t) != GFX_OK) {
        *error = "cannot make the texture from " + path;
        return false;
    }
    // Stored before the hash is compared, so that the destructor releases the texture even if the
    // comparison fails.
    textures_[id] = t;
    if (gfx::TraceTextureHash(t) != hash) {
        *error = path + " is not the texture the trace saw";
        return false;
    }
    return true;
}

// Returns false for a line it cannot take. Where error is left empty, Load quotes the line itself
// instead.
bool GfxReplay::ReadLine(const std::string& line, const std::string& dir, std::string* error) {
    Words w(line.c_str());
    // After a Draw line the next pending_ lines must be its vertices. They add bytes to vertices_
    // but no call.
    if (pending_ > 0) {
        if (w.Word() != "v") return false;
        --pending_;
        for (int i = 0; i < 4; ++i) {
            float f = 0;
            if (!w.Float(&f)) return false;
            Put(&vertices_, &f);
        }
        // Diffuse, specular and then texture coordinates follow the position, each only if the
        // format has it. XYZRHW|DIFFUSE|TEX1 thus packs 16 + 4 + 8 = 28 bytes a vertex, which must
        // agree with the stride the Draw line took from GfxVertexSize.
        for (uint32_t colour : {GFX_FVF_DIFFUSE, GFX_FVF_SPECULAR}) {
            uint32_t c = 0;
            if ((fvf_ & colour) == 0) continue;
            if (!w.Unsigned(&c)) return false;
            Put(&vertices_, &c);
        }
        for (int i = 0; i < ((fvf_ & GFX_FVF_TEX1) != 0 ? 2 : 0); ++i) {
            float f = 0;
            if (!w.Float(&f)) return false;
            Put(&vertices_, &f);
        }
        return w.AtEnd();
    }
    const std::string verb = w.Word();
    Call c{OP_PRESENT};
    if (verb == "texture" || verb == "CreateTexture") {
        const size_t rest = line.find(' ');
        return rest != std::string::npos && ReadTexture(dir, line.c_str() + rest, error);
    }
    // Checked for form but not recorded: the texture lives until the destructor, so Play can run
    // again and still find it.
    if (verb == "ReleaseTexture") return w.Unsigned(&c.a) && w.AtEnd();
    if (verb == "Present" || verb == "BeginScene" || verb == "EndScene") {
        c.op = verb == "Present" ? OP_PRESENT : verb == "BeginScene" ? OP_BEGIN : OP_END;
    } else if (verb == "Clear") {
        c.op = OP_CLEAR;
        if (!w.Unsigned(&c.a) || !w.Float(&c.depth)) return false;
    } else if (verb == "RenderState" || verb == "StageState") {
        const bool render = verb == "RenderState";
        c.op = render ? OP_RENDER_STATE : OP_STAGE_STATE;
        const std::string name = w.Word();
        const int state =
            render ? IndexOf(gfx::kTraceRenderStates, name) : IndexOf(gfx::kTraceStageStates, name);
        if (state < 0 || !w.Unsigned(&c.b)) return false;
        // Play casts this index straight to the state's enum, so the name tables must be in the
        // order of the enum values.
        c.a = static_cast<uint32_t>(state);
    } else if (verb == "Texture") {
        c.op = OP_TEXTURE;
        const std::string id = w.Word();
        if (id != "none") {
            Words number(id.c_str());
            // Play binds no texture for 0, so 0 is refused as an id here. Unknown ids are refused
            // too, which lets Play use the result of find unchecked.
            if (!number.Unsigned(&c.a) || c.a == 0 || textures_.count(c.a) == 0) {
                *error = "texture " + id + " is not in the trace";
                return false;
            }
        }
    } else if (verb == "VertexFormat") {
        c.op = OP_VERTEX_FORMAT;
        c.a = ParseFormat(w.Word());
        // Kept while parsing as well, since the stride and the vertex lines of later draws depend
        // on it.
        fvf_ = c.a;
    } else if (verb == "Draw") {
        c.op = OP_DRAW;
        const int type = IndexOf(gfx::kTraceTypes, w.Word());
        uint32_t n = 0;
        if (type < 0 || !w.Unsigned(&c.b) || !w.Unsigned(&n)) return false;
        c.a = static_cast<uint32_t>(type + GFX_PT_POINTLIST);
        // An offset rather than a pointer, because vertices_ may move as later vertices are
        // appended.
        c.vertices = vertices_.size();
        c.stride = GfxVertexSize(fvf_);
        c.vertex_count = n;
        pending_ = static_cast<int>(n);
        ++work_.draws;
        work_.vertices += n;
    } else {
        return false;
    }
    calls_.push_back(c);
    return w.AtEnd();
}

bool GfxReplay::Load(GfxDevice* device, const std::string& trace, const std::string& texture_dir,
                     std::string* error) {
    device_ = device;
    // A trace may draw before it sets a format, so parsing starts from the one the device has now.
    fvf_ = device->fvf;
    std::ifstream f(trace);
    if (!f) {
        *error = "cannot read " + trace;
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(f, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::string wrong;
        if (!ReadLine(line, texture_dir, &wrong)) {
            *error = trace + " line " + std::to_string(number) + ": " +
                     (wrong.empty() ? "cannot read \"" + line + "\"" : wrong);
            return false;
        }
    }
    if (pending_ > 0) {
        *error = trace + " ends inside a draw";
        return false;
    }
    // Pixels are counted only now, as a draw's vertices come after its own line and were not there
    // when the call was recorded.
    for (const Call& c : calls_)
        if (c.op == OP_DRAW)
            work_.pixels += static_cast<uint64_t>(
                gfx::TraceCovered(static_cast<GfxPrimitiveType>(c.a), vertices_.data() + c.vertices,
                                  c.stride, c.vertex_count));
    return true;
}

// Changes nothing in the replay, so it can be run repeatedly. Each run starts from whatever state
// the device was left in.
void GfxReplay::Play() const {
    for (const Call& c : calls_) {
        switch (c.op) {
        case OP_PRESENT: GfxPresent(device_); break;
        case OP_CLEAR: GfxClear(device_, c.a, c.depth); break;
        case OP_BEGIN: GfxBeginScene(device_); break;
        case OP_END: GfxEndScene(device_); break;
        case OP_RENDER_STATE:
            GfxSetRenderState(device_, static_cast<GfxRenderState>(c.a), c.b);
            break;
        case OP_STAGE_STATE:
            GfxSetTextureStageState(device_, static_cast<GfxStageState>(c.a), c.b);
            break;
        case OP_TEXTURE:
            GfxSetTexture(device_, c.a == 0 ? nullptr : textures_.find(c.a)->second);
            break;
        case OP_VERTEX_FORMAT: GfxSetVertexFormat(device_, c.a); break;
        case OP_DRAW:
            GfxDrawPrimitiveUP(device_, static_cast<GfxPrimitiveType>(c.a), c.b,
                               vertices_.data() + c.vertices, c.stride);
            break;
        }
    }
}
