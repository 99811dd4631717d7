/*
 * Writes journals record by record into a byte vector and reads them back with strict checks. Each
 * Append method frames its payload with BeginRecord and EndRecord, while Parse walks the records,
 * verifies the checksum and hands header and frame payloads to ParseHeader and ParseFrame. Writer
 * and reader must agree on field order and width, so a change to one side needs the same change to
 * the other. A journal is written as magic, header, then frames and hand-overs, with the end mark
 * last.
 */
#include "app/journal/JournalCodec.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/journal/BinaryIn.h"
#include "app/journal/BinaryOut.h"
#include "platform/core/Checksum.h"
#include "platform/input/InputSystem.h"
#include "platform/render/QualityGovernor.h"

namespace app {
namespace {

// The closing CR LF makes a copy whose line ends were converted fail the magic check.
constexpr char kMagic[8] = {'B', 'W', 'J', 'R', 'N', 'L', '\r', '\n'};
constexpr int kMaxScreenSide = 8192;
// A clock from a game that ran some thirty years: far more than any recording holds, and far
// from where adding a frame overflows the frame counter or no longer moves the game clock.
constexpr double kMaxClockSeconds = 1e9;
constexpr int64_t kMaxClockFrames = 1'000'000'000'000;

bool SaneSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxClockSeconds; }

using engine::InputEventType;

// Relies on the pointer types being the first values of the enum, with TouchUp the last of them.
bool IsPointer(InputEventType type) { return type <= InputEventType::TouchUp; }
bool IsKey(InputEventType type) { return type == InputEventType::KeyDown || type == InputEventType::KeyUp; }

// The type byte decides which fields follow, and a type outside the three groups is written as
// that byte alone. GetEvent must read the same fields, with the id as 8 bytes and each coordinate
// as 4.
void PutEvent(BinaryOut& out, const engine::InputEvent& e) {
    out.Put(static_cast<uint8_t>(e.type));
    if (IsPointer(e.type)) {
        out.Put(e.id);
        out.Put(e.position.x);
        out.Put(e.position.y);
    } else if (IsKey(e.type)) {
        out.Put(static_cast<uint8_t>(e.key));
    } else if (e.type == InputEventType::GamepadAxis) {
        out.Put(e.id);
        out.Put(e.value);
    }
}

bool GetEvent(BinaryIn& in, engine::InputEvent& e) {
    const auto type = in.Get<uint8_t>();
    // Checked before the cast, so no value beyond the last known type enters the enum. FocusLost
    // has to stay the highest value for this to hold.
    if (type > static_cast<uint8_t>(InputEventType::FocusLost)) return false;
    e = {};
    e.type = static_cast<InputEventType>(type);
    if (IsPointer(e.type)) {
        e.id = in.Get<int64_t>();
        e.position.x = in.Get<float>();
        e.position.y = in.Get<float>();
        // Fields missing from a short payload read as zero and pass this test; ParseFrame catches
        // them through in.ok().
        return std::isfinite(e.position.x) && std::isfinite(e.position.y);
    }
    if (IsKey(e.type)) {
        const auto key = in.Get<uint8_t>();
        e.key = static_cast<engine::KeyCode>(key);
        return key > 0 && key < engine::kKeyCodeCount;
    }
    if (e.type == InputEventType::GamepadAxis) {
        e.id = in.Get<int64_t>();
        e.value = in.Get<float>();
        return std::isfinite(e.value);
    }
    return true;
}

bool ParseHeader(BinaryIn& in, JournalHeader& h, std::string& error) {
    h.version = in.Get<uint32_t>();
    // The version is judged only if it was really read; a payload too short for it goes on to the
    // damaged header error. It comes before the other fields because their layout depends on it.
    if (in.ok() && h.version != JournalCodec::kVersion) {
        error = "format version " + std::to_string(h.version) + ", this game reads " +
                std::to_string(JournalCodec::kVersion);
        return false;
    }
    h.seed = in.Get<uint32_t>();
    h.scene = in.GetText();
    h.screenWidth = in.Get<int32_t>();
    h.screenHeight = in.Get<int32_t>();
    h.quality = in.Get<uint8_t>();
    for (uint32_t& word : h.random) word = in.Get<uint32_t>();
    h.clock.time = in.Get<double>();
    h.clock.fixedTime = in.Get<double>();
    h.clock.realTime = in.Get<double>();
    h.clock.frameCount = in.Get<int64_t>();
    h.clock.physicsAccumulator = in.Get<double>();
    const auto keyCount = in.Get<uint32_t>();
    // Bounding the count first keeps a bad number from driving the loop below, which also stops as
    // soon as a read fails.
    if (keyCount > JournalCodec::kMaxKeys) {
        error = "header holds " + std::to_string(keyCount) + " saved keys";
        return false;
    }
    for (uint32_t i = 0; i < keyCount && in.ok(); ++i) {
        std::string name = in.GetText();
        const auto value = in.Get<int32_t>();
        h.keys.emplace_back(std::move(name), value);
    }
    if (in.Get<uint8_t>() != 0) {
        std::array<uint32_t, 4> state{};
        for (uint32_t& word : state) word = in.Get<uint32_t>();
        h.autopilot = state;
    }
    const bool sane = h.screenWidth >= 1 && h.screenWidth <= kMaxScreenSide && h.screenHeight >= 1 &&
                      h.screenHeight <= kMaxScreenSide && SaneSeconds(h.clock.time) && SaneSeconds(h.clock.fixedTime) &&
                      SaneSeconds(h.clock.realTime) && h.clock.frameCount >= 0 && h.clock.frameCount <= kMaxClockFrames &&
                      std::isfinite(h.clock.physicsAccumulator) && h.clock.physicsAccumulator >= 0 &&
                      h.clock.physicsAccumulator < 1 && !h.scene.empty() &&
                      h.quality < engine::QualityGovernor::kLevels;
    // Bytes left over after the last field count as damage, just like missing ones.
    if (!in.ok() || !in.atEnd() || !sane) {
        error = "damaged header";
        return false;
    }
    return true;
}

bool ParseFrame(BinaryIn& in, JournalFrame& f) {
    f.frameTime = in.Get<float>();
    const auto flags = in.Get<uint8_t>();
    // The flag bits name the optional fields, which follow in bit order: flags 5 means a digest
    // and a quality level but no screen size.
    if (flags & 1) f.digest = in.Get<uint64_t>();
    if (flags & 2) {
        const auto w = in.Get<int32_t>();
        const auto h = in.Get<int32_t>();
        if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
        f.screen = std::pair<int, int>(w, h);
    }
    if (flags & 4) {
        f.quality = in.Get<uint8_t>();
        if (*f.quality >= engine::QualityGovernor::kLevels) return false;
    }
    // An unknown bit would announce a field this reader cannot skip, so the events after it would
    // be misread.
    if (flags & ~7) return false;
    const auto count = in.Get<uint16_t>();
    // Checked before the resize, so a bad count cannot make the frame allocate more than a full
    // input queue.
    if (count > engine::InputSystem::kMaxQueuedEvents) return false;
    f.events.resize(count);
    for (engine::InputEvent& e : f.events) {
        if (!GetEvent(in, e)) return false;
    }
    return in.ok() && in.atEnd() && std::isfinite(f.frameTime) && f.frameTime >= 0 && f.frameTime <= 1;
}

}  // namespace

void JournalCodec::AppendMagic(std::vector<uint8_t>& out) { out.insert(out.end(), kMagic, kMagic + sizeof kMagic); }

// Writes the kind and a zero length to be filled in later. It returns an offset, not a pointer,
// because the vector may move its bytes while the payload grows.
size_t JournalCodec::BeginRecord(std::vector<uint8_t>& out, Kind kind) {
    const size_t start = out.size();
    BinaryOut o(out);
    o.Put(static_cast<uint8_t>(kind));
    o.Put(uint32_t{0});
    return start;
}

void JournalCodec::EndRecord(std::vector<uint8_t>& out, size_t start) {
    // The 5 is the kind byte plus the 4 length bytes. A frame without options or events has 4 + 1
    // + 2 = 7 payload bytes: 12 bytes stand after start, and 12 - 5 = 7.
    const auto length = static_cast<uint32_t>(out.size() - start - 5);
    std::memcpy(out.data() + start + 1, &length, sizeof length);
    // The length must be patched in before this, since the checksum covers it along with the kind
    // and payload.
    BinaryOut(out).Put(engine::Crc32(out.data() + start, out.size() - start));
}

void JournalCodec::AppendHeader(std::vector<uint8_t>& out, const JournalHeader& h) {
    const size_t start = BeginRecord(out, kHeader);
    BinaryOut o(out);
    o.Put(h.version);
    o.Put(h.seed);
    o.PutText(h.scene);
    o.Put(static_cast<int32_t>(h.screenWidth));
    o.Put(static_cast<int32_t>(h.screenHeight));
    o.Put(static_cast<uint8_t>(h.quality));
    for (uint32_t word : h.random) o.Put(word);
    o.Put(h.clock.time);
    o.Put(h.clock.fixedTime);
    o.Put(h.clock.realTime);
    o.Put(h.clock.frameCount);
    o.Put(h.clock.physicsAccumulator);
    o.Put(static_cast<uint32_t>(h.keys.size()));
    for (const auto& [name, value] : h.keys) {
        o.PutText(name);
        o.Put(value);
    }
    o.Put(static_cast<uint8_t>(h.autopilot ? 1 : 0));
    if (h.autopilot) {
        for (uint32_t word : *h.autopilot) o.Put(word);
    }
    EndRecord(out, start);
}

void JournalCodec::AppendFrame(std::vector<uint8_t>& out, const JournalFrame& f) {
    const size_t start = BeginRecord(out, kFrame);
    BinaryOut o(out);
    o.Put(f.frameTime);
    o.Put(static_cast<uint8_t>((f.digest ? 1 : 0) | (f.screen ? 2 : 0) | (f.quality ? 4 : 0)));
    if (f.digest) o.Put(*f.digest);
    if (f.screen) {
        o.Put(static_cast<int32_t>(f.screen->first));
        o.Put(static_cast<int32_t>(f.screen->second));
    }
    if (f.quality) o.Put(static_cast<uint8_t>(*f.quality));
    o.Put(static_cast<uint16_t>(f.events.size()));
    for (const engine::InputEvent& e : f.events) PutEvent(o, e);
    EndRecord(out, start);
}

// Without a payload the record is 9 bytes long; Parse accepts this kind, like the end mark, only
// with length 0.
void JournalCodec::AppendHandOver(std::vector<uint8_t>& out) { EndRecord(out, BeginRecord(out, kHandOver)); }

void JournalCodec::AppendEnd(std::vector<uint8_t>& out) { EndRecord(out, BeginRecord(out, kEnd)); }

std::optional<Journal> JournalCodec::Parse(const std::vector<uint8_t>& bytes, std::string& error, bool acceptCutTail) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a journal";
        return std::nullopt;
    }
    Journal journal;
    bool haveHeader = false;
    size_t at = sizeof kMagic;
    while (at < bytes.size()) {
        const auto damaged = [&](const char* what) {
            error = std::string(what) + " at byte " + std::to_string(at);
            return std::nullopt;
        };
        if (journal.finished) return damaged("data after the end mark");
        uint32_t length = 0;
        if (bytes.size() - at >= 9) std::memcpy(&length, bytes.data() + at + 1, sizeof length);
        // A record takes 9 bytes besides its payload: 5 in front and 4 of checksum. With 20 bytes
        // left, a length up to 11 fits. The first test guarantees that the subtraction in the
        // second does not wrap below zero.
        if (bytes.size() - at < 9 || length > bytes.size() - at - 9) {
            // A cut is forgiven only once the header has been read. A whole record with a wrong
            // checksum still fails the journal.
            if (acceptCutTail && haveHeader) break;
            return damaged("truncated");
        }
        const uint8_t kind = bytes[at];
        uint32_t crc = 0;
        std::memcpy(&crc, bytes.data() + at + 5 + length, sizeof crc);
        if (engine::Crc32(bytes.data() + at, 5 + length) != crc) return damaged("checksum mismatch");
        BinaryIn in(bytes.data() + at + 5, length);
        // The first record must be the header; a second one later matches no branch below and is
        // refused as unknown.
        if (!haveHeader) {
            if (kind != kHeader) return damaged("no header");
            if (!ParseHeader(in, journal.header, error)) return std::nullopt;
            haveHeader = true;
        } else if (kind == kFrame) {
            journal.frames.emplace_back();
            if (!ParseFrame(in, journal.frames.back())) return damaged("damaged frame");
        } else if (kind == kHandOver && length == 0) {
            // Stores the number of frames read so far: a hand-over after 120 frames gives 120, the
            // index of the frame that comes next.
            journal.handOvers.push_back(static_cast<int64_t>(journal.frames.size()));
        } else if (kind == kEnd && length == 0) {
            journal.finished = true;
        } else {
            return damaged("unknown record");
        }
        at += 9 + length;
    }
    if (!haveHeader) {
        error = "no header";
        return std::nullopt;
    }
    // After an accepted cut this is the offset where the incomplete record begins, so the bytes
    // before it are whole records.
    journal.bytes = at;
    return journal;
}

std::optional<Journal> JournalCodec::Load(const std::string& path, std::string& error, bool acceptCutTail) {
    std::error_code ec;
    // Asked first because on some systems opening a folder as a stream succeeds and only the
    // reading fails.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a journal";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is tested before the buffer is allocated. An empty file passes here and is refused
    // by Parse for lacking the magic.
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot be read (" + ec.message() + ")" : "is too large to be a journal";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return Parse(bytes, error, acceptCutTail);
}

}  // namespace app
