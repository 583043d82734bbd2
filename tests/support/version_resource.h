// Version resources built byte by byte, for tests of the code that reads
// them: a node's header (wLength, wValueLength, wType), UTF-16 key, padding,
// value, padding and children, any of whose fields can be made to lie.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One node of a version resource: header (wLength, wValueLength, wType), key,
// padding, value, padding, children. The fields can be made to lie.
struct VersionNode {
    std::wstring key;
    std::vector<unsigned char> value;
    std::uint16_t type = 1;
    int valueLength = -1;        // wValueLength as written; -1: the true one (characters for text, bytes otherwise)
    int length = -1;             // wLength as written; -1: the true one
    bool keyTerminated = true;   // false: the key's terminating zero is left out
    std::vector<VersionNode> children;
};

inline void Pad(std::vector<unsigned char>& bytes) {
    while (bytes.size() % 4) bytes.push_back(0);
}

inline std::vector<unsigned char> Serialize(const VersionNode& node) {
    std::vector<unsigned char> out(6, 0);
    for (wchar_t c : node.key) {
        out.push_back(static_cast<unsigned char>(c & 0xFF));
        out.push_back(static_cast<unsigned char>(c >> 8));
    }
    if (node.keyTerminated) out.insert(out.end(), {0, 0});
    Pad(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const VersionNode& child : node.children) {
        Pad(out);
        std::vector<unsigned char> bytes = Serialize(child);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    const int length = node.length >= 0 ? node.length : static_cast<int>(out.size());
    const int valueLength = node.valueLength >= 0 ? node.valueLength
                            : node.type == 1      ? static_cast<int>(node.value.size() / 2)
                                                  : static_cast<int>(node.value.size());
    out[0] = static_cast<unsigned char>(length & 0xFF);
    out[1] = static_cast<unsigned char>(length >> 8);
    out[2] = static_cast<unsigned char>(valueLength & 0xFF);
    out[3] = static_cast<unsigned char>(valueLength >> 8);
    out[4] = static_cast<unsigned char>(node.type);
    out[5] = 0;
    return out;
}

inline std::vector<unsigned char> Wide(const std::wstring& text, bool terminated) {
    std::vector<unsigned char> bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    if (terminated) bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

inline VersionNode Text(const std::wstring& key, const std::wstring& value, bool terminated = true) {
    VersionNode n;
    n.key = key;
    n.value = Wide(value, terminated);
    return n;
}

inline VersionNode Translation(std::vector<unsigned char> bytes) {
    VersionNode n;
    n.key = L"Translation";
    n.type = 0;
    n.value = std::move(bytes);
    return n;
}

inline VersionNode Block(const std::wstring& key, std::vector<VersionNode> children) {
    VersionNode n;
    n.key = key;
    n.children = std::move(children);
    return n;
}

inline VersionNode Root(std::vector<VersionNode> children) {
    VersionNode n;
    n.key = L"VS_VERSION_INFO";
    n.type = 0;
    n.value.assign(52, 0);  // VS_FIXEDFILEINFO: signature and structure version, the rest zero
    const unsigned char head[] = {0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00};
    std::memcpy(n.value.data(), head, sizeof head);
    n.children = std::move(children);
    return n;
}
