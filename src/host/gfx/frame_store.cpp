/*
 * Keeps built frames in files, so that a later run with the same key can read them instead of
 * building them again. Each key has a folder named after the program and the key's digest, and
 * each frame a file in it that ends in a checksum. StoreWriter and StoreReader are mirror images,
 * field by field, so a change to one needs the same change in the other. While someone holds the
 * object from shareWhileHeld, frames read from files are also kept in memory. A file that fails
 * any check counts as absent, and a failed write is passed over in silence.
 */
#include "host/gfx/frame_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

#include "base/crypto.h"
#include "base/while_held.h"
#include "host/gfx/frame_recipe.h"

namespace velmora {
namespace fs = std::filesystem;
namespace {

/// Raised when the layout of what a file holds changes, so that older files are passed over.
constexpr std::string_view kStoreFormat = "frames 1";
constexpr std::size_t kChecksumSize = sizeof(std::size_t);
/// Far more than any frame's, so that a damaged count cannot ask for more memory or stack than there is.
constexpr std::uint32_t kMostItems = 1 << 24;
// Bounds the recursion of StoreReader::layer: the outermost layers are at depth 0, and one at
// depth 65 is refused.
constexpr int kDeepestLayers = 64;

std::size_t checksumOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

class StoreWriter {
public:
    // Copies the value as it lies in memory, in the machine's own byte order and with no mark of
    // its type, so it must be read back as exactly the same type.
    template <class T>
    void put(const T& value) requires std::is_arithmetic_v<T> {
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // The length goes first, in four bytes, so "abc" takes seven.
    void put(std::string_view text) {
        put(static_cast<std::uint32_t>(text.size()));
        _bytes.append(text);
    }
    void put(Color c) {
        for (const std::uint8_t channel : {c.r, c.g, c.b, c.a}) put(channel);
    }
    void put(Size s) {
        put(s.width);
        put(s.height);
    }
    void put(const Rect& r) {
        for (const float v : {r.x, r.y, r.width, r.height}) put(v);
    }
    void put(const Insets& i) {
        for (const float v : {i.left, i.top, i.right, i.bottom}) put(v);
    }
    void put(const Transform& t) {
        for (const float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) put(v);
    }
    void put(const PlainFill& fill) {
        put(fill.area);
        put(static_cast<std::uint32_t>(fill.stops.size()));
        for (const GradientStop& stop : fill.stops) {
            put(stop.place);
            put(stop.color);
        }
    }
    // One byte says whether a value follows: an optional float takes one byte when empty and five
    // when set.
    template <class T>
    void put(const std::optional<T>& value) {
        put(static_cast<std::uint8_t>(value.has_value()));
        if (value) put(*value);
    }
    void put(const LayerEffects& effects) {
        put(effects.clipRadius);
        put(effects.outline);
        put(effects.outlineColor);
        put(effects.shadow);
        put(static_cast<std::uint8_t>(effects.grey));
        put(effects.tint);
    }
    void put(const ArtLayer& layer) {
        put(static_cast<std::uint8_t>(layer.kind));
        put(std::string_view(layer.source));
        put(static_cast<std::uint32_t>(layer.elements.size()));
        for (const ArtLayer::Element& element : layer.elements) {
            put(element.end);
            put(element.reach);
            put(element.fill);
        }
        put(layer.topColor);
        put(layer.bottomColor);
        put(layer.box);
        put(layer.placement);
        put(layer.effects);
        put(static_cast<std::uint32_t>(layer.children.size()));
        // Children stand in the middle of their parent's record, before its view and insets, and
        // StoreReader::layer has to read them at the same point.
        for (const ArtLayer& child : layer.children) put(child);
        put(layer.view);
        put(layer.insets);
    }

    std::string take() && { return std::move(_bytes); }

private:
    std::string _bytes;
};

/// Reads what StoreWriter wrote. Anything short or out of range is a damaged file.
class StoreReader {
public:
    // Thrown from any depth of the reading and caught in readFile, which then answers nothing.
    struct Damaged {};

    explicit StoreReader(std::string_view bytes) : _bytes(bytes) {}

    template <class T>
    T get() requires std::is_arithmetic_v<T> {
        T value;
        // Copied rather than cast, as a value may start at any byte and need not be aligned for
        // its type.
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    // A view into the bytes being read, valid only as long as they are. Its length needs no limit
    // of its own, since take refuses more than is left.
    std::string_view text() { return take(get<std::uint32_t>()); }
    std::uint32_t count() {
        const auto count = get<std::uint32_t>();
        // Checked before the caller resizes a vector to it.
        if (count > kMostItems) throw Damaged{};
        return count;
    }
    bool flag() {
        const auto value = get<std::uint8_t>();
        if (value > 1) throw Damaged{};
        return value == 1;
    }
    // The braces matter here and in the readers below: they evaluate the calls from left to right,
    // which the parentheses of a function call do not promise.
    Color color() { return {get<std::uint8_t>(), get<std::uint8_t>(), get<std::uint8_t>(), get<std::uint8_t>()}; }
    Size size() { return {get<float>(), get<float>()}; }
    Rect rect() { return {get<float>(), get<float>(), get<float>(), get<float>()}; }
    Insets insets() { return {get<float>(), get<float>(), get<float>(), get<float>()}; }
    Transform transform() {
        return {get<float>(), get<float>(), get<float>(), get<float>(), get<float>(), get<float>()};
    }
    PlainFill fill() {
        PlainFill fill{.area = rect()};
        fill.stops.resize(count());
        for (GradientStop& stop : fill.stops) stop = {get<float>(), color()};
        return fill;
    }
    LayerEffects effects() {
        LayerEffects effects;
        if (flag()) effects.clipRadius = get<float>();
        effects.outline = get<float>();
        effects.outlineColor = color();
        effects.shadow = get<float>();
        effects.grey = flag();
        effects.tint = color();
        return effects;
    }
    ArtLayer layer(int depth = 0) {
        if (depth > kDeepestLayers) throw Damaged{};
        ArtLayer layer;
        const auto kind = get<std::uint8_t>();
        // Compares with the last of the kinds, so one added after image must take its place here.
        if (kind > static_cast<std::uint8_t>(ArtLayer::Kind::image)) throw Damaged{};
        layer.kind = static_cast<ArtLayer::Kind>(kind);
        layer.source = text();
        layer.elements.resize(count());
        for (ArtLayer::Element& element : layer.elements) {
            element.end = get<std::uint32_t>();
            if (flag()) element.reach = rect();
            if (flag()) element.fill = fill();
        }
        layer.topColor = color();
        layer.bottomColor = color();
        layer.box = size();
        layer.placement = transform();
        layer.effects = effects();
        layer.children.resize(count());
        // The local variable hides the method of the same name, hence the explicit this.
        for (ArtLayer& child : layer.children) child = this->layer(depth + 1);
        layer.view = rect();
        layer.insets = insets();
        return layer;
    }

    bool atEnd() const { return _bytes.empty(); }

private:
    std::string_view take(std::size_t length) {
        if (length > _bytes.size()) throw Damaged{};
        const std::string_view taken = _bytes.substr(0, length);
        _bytes.remove_prefix(length);
        return taken;
    }

    std::string_view _bytes;
};

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWhole(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // Closes the descriptor on every way out, the early returns included.
    const std::unique_ptr<int, void (*)(int*)> closing(new int(descriptor), [](int* d) {
        ::close(*d);
        delete d;
    });
    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(facts.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        // Zero means that the file has become shorter than fstat said; like an error, it gives up
        // the whole read.
        if (count <= 0) return std::nullopt;
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

/// Writes the file under a passing name beside it, then renames it: whoever reads the name finds all or nothing.
void writeWhole(const fs::path& path, std::string_view bytes) {
    // The draft lies in the same folder, so the rename stays within one file system and replaces
    // the name in one step. mkstemp fills in the six letters, which gives writers of the same
    // frame a draft each.
    std::string draft = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(draft.data());
    if (descriptor < 0) return;
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        // A write may take only a part: if 600 of 1000 bytes go out, the next turn starts at byte
        // 600.
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    // The close stands first so that it also happens after a failed write, and its own failure
    // counts as one.
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(draft.c_str(), path.c_str()) != 0) ::unlink(draft.c_str());
}

SharedWhileHeld<FrameStore::Shared>& sharedFrames() {
    static SharedWhileHeld<FrameStore::Shared> shared;
    return shared;
}

// Looks through the children too, since an image may lie deep inside groups. An image layer
// carries only the path of its file, not the pixels.
bool drawsAFile(const std::vector<ArtLayer>& layers) {
    return std::ranges::any_of(layers, [](const ArtLayer& layer) {
        return layer.kind == ArtLayer::Kind::image || drawsAFile(layer.children);
    });
}

}  // namespace

/// The frames of every key, by the key's digest and the frame's name. A frame read is what its file held when it was
/// read, and a key names all that its frames are built from, so a frame kept here stays what a read would give.
struct FrameStore::Shared {
    std::mutex lock;
    std::map<std::string, Frame, std::less<>> frames;
};

std::shared_ptr<FrameStore::Shared> FrameStore::shareWhileHeld() { return sharedFrames().hold(); }

FrameStore::FrameStore(const fs::path& folder, std::string key)
    : _parent(folder), _key(sha256Hex(fmt::format("{}\n{}", kStoreFormat, key))) {
    std::error_code unknown;
    // No program's name holds a dot, so one program's folders are never taken for another's.
    _prefix = fs::read_symlink("/proc/self/exe", unknown).filename().string() + ".";
    // Sixteen of the digest's 64 digits keep the name short; the whole digest is in each file,
    // where readFile compares it.
    _folder = _parent / (_prefix + _key.substr(0, 16));
}

std::string FrameStore::programStamp() {
    std::error_code unknown;
    const fs::path program = fs::read_symlink("/proc/self/exe", unknown);
    struct stat facts {};
    if (unknown || ::stat(program.c_str(), &facts) != 0) return {};
    // The nanoseconds are padded to nine digits, so 12 seconds and 5 nanoseconds read
    // 12.000000005. When the program cannot be looked up, the stamp is empty.
    return fmt::format("{} {} {}.{:09}", program.string(), facts.st_size, facts.st_mtim.tv_sec, facts.st_mtim.tv_nsec);
}

bool FrameStore::canKeep(const Frame& frame) { return frame.recipe && !drawsAFile(frame.recipe->layers); }

fs::path FrameStore::fileOf(std::string_view name) const {
    // Two names with the same hash share a file, and the later write wins. The name stored inside
    // keeps readFile from answering one frame for the other.
    return _folder / fmt::format("{:016x}", std::hash<std::string_view>{}(name));
}

std::optional<Frame> FrameStore::read(std::string_view name) const {
    const std::shared_ptr<Shared> shared = sharedFrames().held();
    if (!shared) return readFile(name);
    // The digest is all hex digits, so the first line break always parts it from the name.
    const std::string entry = _key + '\n' + std::string(name);
    {
        const std::scoped_lock hold(shared->lock);
        if (const auto found = shared->frames.find(entry); found != shared->frames.end()) return found->second;
    }
    // Read without the lock, so that a slow disk does not hold up the other threads. Two of them
    // may read the same frame at once; try_emplace then keeps the first. A frame not found is not
    // remembered, so one written later is still found.
    std::optional<Frame> frame = readFile(name);
    if (frame) {
        const std::scoped_lock hold(shared->lock);
        shared->frames.try_emplace(entry, *frame);
    }
    return frame;
}

std::optional<Frame> FrameStore::readFile(std::string_view name) const {
    const std::optional<std::string> bytes = readWhole(fileOf(name));
    if (!bytes || bytes->size() < kChecksumSize) return std::nullopt;
    // The checksum is the tail of the file: with eight bytes for it, a file of 100 holds a payload
    // of 92. It is compared before anything in the payload is interpreted.
    const std::string_view payload = std::string_view(*bytes).substr(0, bytes->size() - kChecksumSize);
    std::size_t checksum = 0;
    std::memcpy(&checksum, bytes->data() + payload.size(), kChecksumSize);
    if (checksum != checksumOf(payload)) return std::nullopt;
    try {
        StoreReader in(payload);
        if (in.text() != _key || in.text() != name) return std::nullopt;
        Frame frame{.name = std::string(name), .size = in.size(), .insets = in.insets()};
        auto recipe = std::make_shared<FrameRecipe>();
        recipe->layers.resize(in.count());
        for (ArtLayer& layer : recipe->layers) layer = in.layer();
        recipe->gradients.resize(in.count());
        for (std::string& gradient : recipe->gradients) gradient = in.text();
        // Bytes left over mean that the file does not match this layout, even though each field
        // could be read.
        if (!in.atEnd()) return std::nullopt;
        frame.recipe = std::move(recipe);
        return frame;
    } catch (const StoreReader::Damaged&) {
        return std::nullopt;
    }
}

void FrameStore::write(const Frame& frame) const {
    if (!canKeep(frame)) return;
    StoreWriter out;
    out.put(std::string_view(_key));
    out.put(std::string_view(frame.name));
    // From the key to the gradients, this order is the one in which readFile takes them.
    out.put(frame.size);
    out.put(frame.insets);
    out.put(static_cast<std::uint32_t>(frame.recipe->layers.size()));
    for (const ArtLayer& layer : frame.recipe->layers) out.put(layer);
    out.put(static_cast<std::uint32_t>(frame.recipe->gradients.size()));
    for (const std::string& gradient : frame.recipe->gradients) out.put(std::string_view(gradient));
    std::string bytes = std::move(out).take();
    // Taken before it is appended, so it covers the payload alone, as readFile expects.
    const std::size_t checksum = checksumOf(bytes);
    bytes.append(reinterpret_cast<const char*>(&checksum), kChecksumSize);
    makeFolder();
    writeWhole(fileOf(frame.name), bytes);
}

/// The first run of a new key makes its folder, and removes the folders of the program's older keys.
void FrameStore::makeFolder() const {
    std::error_code failed;
    if (fs::is_directory(_folder, failed)) return;
    fs::create_directories(_parent, failed);
    // True only for the one that really made the folder, so when several programs start together
    // just one of them goes on to clear the older ones.
    if (!fs::create_directory(_folder, failed)) return;
    for (const auto& entry : fs::directory_iterator(_parent, failed)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(_prefix) && entry.path() != _folder) fs::remove_all(entry.path(), failed);
    }
}

}  // namespace velmora
