#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/journal/JournalData.h"

namespace app {

// A parsed journal: its header, its frames and whether the match reached its end.
struct Journal {
    JournalHeader header;
    std::vector<JournalFrame> frames;
    bool finished = false;
    // After how many frames the match was handed back to the player from a resume (and
    // paused with the 3-2-1): a replay pauses it there too.
    std::vector<int64_t> handOvers;
    // The bytes of whole records read (less than the file when a cut tail was accepted).
    uint64_t bytes = 0;
};

// The journal's file format. A journal is the magic bytes, then records: a kind byte, a
// 32-bit payload length, the payload and the CRC-32 of the three before it. The header
// record comes first, one frame record follows per frame, a hand-over record marks where a
// resumed match went back to the player, and an end record marks a match that was played to
// its end. Numbers are little-endian; floats by their bits.
class JournalCodec {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int kDigestEvery = 60;
    // A journal of a two-minute match is a few hundred kilobytes; anything far larger is
    // not one of ours, and is refused before it is read.
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;
    static constexpr size_t kMaxKeys = 4096;

    static void AppendMagic(std::vector<uint8_t>& out);
    static void AppendHeader(std::vector<uint8_t>& out, const JournalHeader& header);
    // Allocates nothing once `out` has room.
    static void AppendFrame(std::vector<uint8_t>& out, const JournalFrame& frame);
    static void AppendHandOver(std::vector<uint8_t>& out);
    static void AppendEnd(std::vector<uint8_t>& out);

    // The journal in `bytes`, or nothing with `error` saying what is wrong in one phrase
    // ("not a journal", "format version 7, this game reads 1", "damaged at byte 812", ...).
    // With `acceptCutTail`, a last record cut short (power lost in the middle of a write) ends
    // the journal instead of failing it.
    static std::optional<Journal> Parse(const std::vector<uint8_t>& bytes, std::string& error,
                                        bool acceptCutTail = false);
    // Reads and parses a file; `error` also covers a file that cannot be read.
    static std::optional<Journal> Load(const std::string& path, std::string& error, bool acceptCutTail = false);

private:
    enum Kind : uint8_t { kHeader = 'H', kFrame = 'F', kHandOver = 'R', kEnd = 'E' };
    static size_t BeginRecord(std::vector<uint8_t>& out, Kind kind);
    static void EndRecord(std::vector<uint8_t>& out, size_t start);
};

}  // namespace app
