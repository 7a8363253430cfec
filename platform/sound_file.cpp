/*
 * Works out how long a MIDI or WAV file plays from bytes already in memory, without decoding any
 * sound. For MIDI, ReadTrack walks each track through a bounds-checked Reader, yielding the
 * track's last tick and adding its tempo changes to one list shared by all tracks; the longest
 * track is then turned into time. For WAV, the length of the sample data is divided by the byte
 * rate. Both paths end in ToMilliseconds, keep no state between calls, and write the result only
 * on success.
 */
#include "platform/sound_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kDefaultTempo = 500000; // microseconds per quarter note: 120 beats a minute

// The caller has checked that the bytes exist. Each byte is widened before its shift, since a byte
// of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
uint32_t Be16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// Bytes of one chunk, read front to back; any read past its end marks it bad.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    // Never set back to true, so a caller may read several values and test once at the end.
    bool ok = true;

    bool AtEnd() const { return p >= end; }
    uint8_t Byte() {
        if (p >= end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    uint32_t Vlq() {
        // Each byte adds seven low bits, and a clear high bit ends the number: 0x81 0x48 gives 1 *
        // 128 + 72 = 200. Past the end Byte returns 0, which also ends the loop.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            v = v << 7 | (b & 0x7f);
            if ((b & 0x80) == 0) return v;
        }
        ok = false;
        return 0;
    }
    void Skip(uint32_t n) {
        // Compares with the bytes left instead of moving p first, so p never passes end even for a
        // huge length.
        if (n > static_cast<uint32_t>(end - p)) {
            ok = false;
            p = end;
        } else {
            p += n;
        }
    }
};

struct TempoChange {
    // Counted from the start of the track, not from the previous event.
    uint64_t tick;
    uint32_t usec_per_quarter;
};

// Walks one track's events to its end; false when an event is malformed.
bool ReadTrack(Reader r, uint64_t* end_tick, std::vector<TempoChange>* tempos) {
    uint64_t tick = 0;
    uint8_t running = 0; // the last channel status, for events that omit theirs
    while (!r.AtEnd() && r.ok) {
        tick += r.Vlq();
        uint8_t b = r.Byte();
        if (b == 0xff) {
            const uint8_t type = r.Byte();
            const uint32_t len = r.Vlq();
            // The three tempo bytes are only peeked at, since Skip below steps over the whole
            // event: 07 A1 20 gives 500000. The test of the bytes left is needed because r.p is
            // read directly here.
            if (type == 0x51 && len == 3 && static_cast<uint32_t>(r.end - r.p) >= 3) {
                tempos->push_back(TempoChange{tick, uint32_t{r.p[0]} << 16 | Be16(r.p + 1)});
            }
            r.Skip(len);
            running = 0;
            // The delta before the end-of-track event is already in tick, so silence at the end
            // counts. Bytes after it are ignored.
            if (type == 0x2f) break;
        } else if (b == 0xf0 || b == 0xf7) {
            r.Skip(r.Vlq());
            running = 0;
        } else if (b >= 0xf0) {
            return false; // system messages other than exclusive have no place in a file
        } else {
            // With the high bit set, b is a new status and its first data byte follows. Otherwise
            // b is itself the first data byte and the running status applies.
            if ((b & 0x80) != 0) {
                running = b;
                b = r.Byte();
            } else if (running == 0) {
                return false;
            }
            const uint8_t kind = running & 0xf0;
            // Program change (0xc0) and channel pressure (0xd0) carry one data byte, the other
            // channel messages two.
            if (kind != 0xc0 && kind != 0xd0) r.Byte();
            if ((b & 0x80) != 0) return false;
        }
    }
    *end_tick = tick;
    return r.ok;
}

uint64_t TicksToMicroseconds(uint64_t ticks, uint32_t division, std::vector<TempoChange> tempos) {
    if ((division & 0x8000) != 0) {
        // Frames a second (stored negated) times ticks a frame.
        const uint32_t fps = 256 - (division >> 8);
        // A division of 0xE728 means 256 - 231 = 25 frames of 40 ticks, so 5000 ticks last 5
        // seconds. Tempo plays no part here.
        const uint32_t per_frame = division & 0xff;
        return ticks * 1000000 / (uint64_t{fps} * per_frame);
    }
    // Changes arrive track by track, so they must be put in time order. The stable sort lets the
    // one read last win at an equal tick.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    uint64_t usec = 0;
    uint64_t at = 0;
    uint32_t tempo = kDefaultTempo;
    for (const TempoChange& t : tempos) {
        // Each stretch is charged at the tempo in force before the change. With division 480, a
        // change to 250000 at tick 480 and an end at 960, the sum is 500000 + 250000 microseconds.
        if (t.tick >= ticks) break;
        usec += (t.tick - at) * tempo / division;
        at = t.tick;
        tempo = t.usec_per_quarter;
    }
    return usec + (ticks - at) * tempo / division;
}

int32_t ToMilliseconds(uint64_t usec) {
    // Part milliseconds are dropped, and a length too big for the result is held at INT32_MAX.
    return static_cast<int32_t>(std::min<uint64_t>(usec / 1000, INT32_MAX));
}

} // namespace

bool SoundFileMidiLength(const uint8_t* data, uint32_t size, int32_t* milliseconds) {
    if (size < 14 || std::memcmp(data, "MThd", 4) != 0) return false;
    const uint32_t header = Be32(data + 4);
    const uint32_t tracks = Be16(data + 10);
    const uint32_t division = Be16(data + 12);
    if (header < 6 || header > size - 8 || tracks == 0 || division == 0) return false;
    // Zero ticks a frame would make the later conversion divide by zero, as would the zero
    // division refused above.
    if ((division & 0x8000) != 0 && (division & 0xff) == 0) return false;

    uint64_t ticks = 0;
    std::vector<TempoChange> tempos;
    uint32_t found = 0;
    uint32_t ofs = 8 + header;
    while (found < tracks) {
        // ofs never exceeds size, as header and len are both checked against the room left, so
        // this subtraction cannot wrap. Data that runs out before all the declared tracks are
        // found is refused.
        if (size - ofs < 8) return false;
        const uint32_t len = Be32(data + ofs + 4);
        const uint8_t* body = data + ofs + 8;
        if (len > size - ofs - 8) return false;
        // Chunks of other kinds are skipped, as readers of the format must.
        if (std::memcmp(data + ofs, "MTrk", 4) == 0) {
            uint64_t end_tick = 0;
            if (!ReadTrack(Reader{body, body + len}, &end_tick, &tempos)) return false;
            ticks = std::max(ticks, end_tick);
            ++found;
        }
        ofs += 8 + len;
    }
    *milliseconds = ToMilliseconds(TicksToMicroseconds(ticks, division, std::move(tempos)));
    return true;
}

bool SoundFileWavLength(const uint8_t* data, uint32_t size, int32_t* milliseconds) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    uint32_t byte_rate = 0;
    bool have_format = false;
    bool have_data = false;
    uint32_t data_len = 0;
    uint32_t ofs = 12;
    while (size - ofs >= 8) {
        const uint8_t* id = data + ofs;
        const uint32_t len = Le32(data + ofs + 4);
        const uint32_t room = size - ofs - 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (len < 16 || len > room) return false;
            // The byte rate stands 8 bytes into the chunk's body, hence 16 from its head.
            byte_rate = Le32(data + ofs + 16);
            have_format = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A file cut short plays what it holds.
            data_len = std::min(len, room);
            have_data = true;
        }
        // Summed in 64 bits, as a length near the 32-bit limit would wrap and send the loop
        // backwards.
        const uint64_t next =
            uint64_t{ofs} + 8 + len + (len & 1); // chunks are padded to an even size
        if (next > size) break;
        ofs = static_cast<uint32_t>(next);
    }
    if (!have_format || !have_data || byte_rate == 0) return false;
    *milliseconds = ToMilliseconds(uint64_t{data_len} * 1000000 / byte_rate);
    return true;
}
