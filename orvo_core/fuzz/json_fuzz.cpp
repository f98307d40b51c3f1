// Feeds arbitrary bytes to the JSON layer's reader: its own scanner and the JSON library's parser, which gives
// the error texts, must read every text alike (the same tree with the same offsets, or the same error), with and
// without a sink that takes the lists at the top.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvo_core/src/json_text.hpp"

namespace {

struct TopLists final : orvo_core::JsonElementSink {
    bool takes(std::size_t depth, const std::string*, std::size_t) override { return depth == 1; }
    void element(std::size_t array, const orvo_core::JsonNode& element) override {
        handed.emplace_back(array, element);
    }
    void restart() override { handed.clear(); }

    std::vector<std::pair<std::size_t, orvo_core::JsonNode>> handed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto library = orvo_core::parse_json_document_by_library(text);
    auto own = orvo_core::parse_json_document(text);
    if (own.ok() != library.ok()) __builtin_trap();
    if (!own.ok()) {
        if (!(own.error() == library.error())) __builtin_trap();
        return 0;
    }
    if (!(own.value() == library.value())) __builtin_trap();

    TopLists sink;
    auto streamed = orvo_core::parse_json_document(text, sink);
    if (!streamed.ok()) __builtin_trap();
    // What was handed over is exactly what the whole tree holds in its lists at the top, in order.
    orvo_core::JsonNode whole = std::move(library).value();
    std::size_t at = 0;
    std::size_t ordinal = 0;
    auto take = [&](orvo_core::JsonNode& list) {
        if (list.type != orvo_core::JsonNode::Type::Array) return;
        for (const orvo_core::JsonNode& item : list.items) {
            if (at >= sink.handed.size() || sink.handed[at].first != ordinal || !(sink.handed[at].second == item)) {
                __builtin_trap();
            }
            ++at;
        }
        list.items.clear();
        ++ordinal;
    };
    for (orvo_core::JsonNode& item : whole.items) take(item);
    for (orvo_core::JsonMember& member : whole.members) take(member.value);
    if (at != sink.handed.size() || !(streamed.value() == whole)) __builtin_trap();
    return 0;
}
