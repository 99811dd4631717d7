// The match journal's reader: any bytes, with and without accepting a cut tail (the resume
// at start accepts one, --replay does not). What it accepts must encode back to bytes it
// reads as the same journal.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "JournalChecksums.h"
#include "app/journal/JournalCodec.h"

namespace {

std::vector<uint8_t> Encode(const app::Journal& journal) {
    std::vector<uint8_t> out;
    app::JournalCodec::AppendMagic(out);
    app::JournalCodec::AppendHeader(out, journal.header);
    size_t handOver = 0;
    for (size_t i = 0; i <= journal.frames.size(); ++i) {
        while (handOver < journal.handOvers.size() && journal.handOvers[handOver] == static_cast<int64_t>(i)) {
            app::JournalCodec::AppendHandOver(out);
            ++handOver;
        }
        if (i < journal.frames.size()) app::JournalCodec::AppendFrame(out, journal.frames[i]);
    }
    if (journal.finished) app::JournalCodec::AppendEnd(out);
    return out;
}

void Check(const std::vector<uint8_t>& bytes) {
    for (bool acceptCutTail : {false, true}) {
        std::string error;
        const auto journal = app::JournalCodec::Parse(bytes, error, acceptCutTail);
        if (!journal) {
            if (error.empty()) std::abort();  // a refusal says why
            continue;
        }
        if (journal->bytes > bytes.size()) std::abort();
        const std::vector<uint8_t> once = Encode(*journal);
        std::string again;
        const auto reread = app::JournalCodec::Parse(once, again);
        if (!reread || Encode(*reread) != once) std::abort();
    }
}

}  // namespace

// As the bytes come, and with their checksums made right.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Check(bytes);
    fuzz::FixJournalChecksums(bytes);
    Check(bytes);
    return 0;
}
