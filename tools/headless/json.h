// A small streaming JSON writer for the driver's state files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Builds JSON text in one string, in call order. Each value or opening bracket first passes
// through Key, which writes any comma due and then the key; a null key, as for array elements,
// writes no name. One flag serves every nesting depth, since opening clears it and closing sets
// it. Callers must balance Begin and End themselves, and keys are copied without escaping.
class JsonWriter {
  public:
    void BeginObject(const char* key = nullptr) { Open(key, '{'); }
    void EndObject() { Close('}'); }
    void BeginArray(const char* key = nullptr) { Open(key, '['); }
    void EndArray() { Close(']'); }
    void Int(const char* key, int64_t v) { Key(key), out_ += std::to_string(v); }
    void Str(const char* key, const char* s) {
        Key(key);
        out_ += '"';
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p != 0; ++p) {
            if (*p == '"' || *p == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(*p);
            } else if (*p < 0x20 || *p >= 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof(buf), "\\u%04x", *p);
                out_ += buf;
            } else {
                out_ += static_cast<char>(*p);
            }
        }
        out_ += '"';
    }
    const std::string& Text() const { return out_; }

  private:
    void Key(const char* key) {
        if (need_comma_) out_ += ',';
        need_comma_ = true;
        if (key != nullptr) {
            out_ += '"';
            out_ += key;
            out_ += "\":";
        }
    }
    void Open(const char* key, char c) {
        Key(key);
        out_ += c;
        need_comma_ = false;
    }
    void Close(char c) {
        out_ += c;
        need_comma_ = true;
    }

    std::string out_;
    bool need_comma_ = false;
};
