/*
 * Damages JSON by following a path of steps through a copy of the value and letting a callback
 * change what it finds there; lookups, replacements, removals and cuts of nested text all share
 * that one traversal. What a JSON value cannot hold, such as a repeated key, is made as text
 * instead, by writing the document with a marker and putting raw text in the marker's place. Two
 * drivers hand the mutants to a callback: one goes through the sample's positions in order, the
 * other draws positions and changes from the caller's generator, so its mutants depend on the
 * generator's state and on the order of the draws.
 */
#include "json_mutations.h"

#include <algorithm>
#include <limits>

namespace qv::fuzz {

namespace {

constexpr std::size_t kElementsVisited = 3;
constexpr std::size_t kWholeTextCutStep = 97;
constexpr std::size_t kNestedTextCutStep = 13;
// The 1-MB text takes its time in a sanitizer build: it replaces the first texts of the record only.
constexpr int kBulkyPositions = 3;
// Stands for the value being replaced while the text around it is written; no sample holds it.
const std::string kPlaceholder = "@@spliced-value-7f3a@@";

// Applies `change` to the value at path[from...] inside `node`; nested texts are parsed, changed and
// written back. False when the path leads nowhere or `change` declines.
bool edit(ordered_json& node, const Path& path, std::size_t from,
          const std::function<bool(ordered_json&)>& change) {
    if (from == path.size()) {
        return change(node);
    }
    const Step& step = path[from];
    switch (step.kind) {
    case Step::Kind::Member: {
        if (!node.is_object()) {
            return false;
        }
        // find leaves the object as it is when the key is missing, where operator[] would add the
        // key and make a dead path look valid.
        const auto it = node.find(step.key);
        return it != node.end() && edit(*it, path, from + 1, change);
    }
    case Step::Kind::Element:
        return node.is_array() && step.index < node.size() && edit(node[step.index], path, from + 1, change);
    case Step::Kind::InText: {
        // The parsed text is a separate value, so a change inside it reaches the document only
        // through the write-back below. A declined change leaves the string byte for byte as it
        // was; an accepted one rewrites the whole string in compact form.
        ordered_json inner = embeddedContainer(node);
        if (inner.is_null() || !edit(inner, path, from + 1, change)) {
            return false;
        }
        node = json::writeCompact(inner);
        return true;
    }
    }
    return false;
}

std::optional<ordered_json> edited(const ordered_json& root, const Path& path,
                                   const std::function<bool(ordered_json&)>& change) {
    ordered_json copy = root;
    return edit(copy, path, 0, change) ? std::optional(std::move(copy)) : std::nullopt;
}

// The callback copies the value and then declines, so the edited copy is dropped. It has to be a
// copy: a value inside a nested text lives only in a temporary parse. An empty result means the
// path leads nowhere, while a JSON null that was found comes back as a value.
std::optional<ordered_json> valueAt(const ordered_json& root, const Path& path) {
    std::optional<ordered_json> found;
    edited(root, path, [&found](ordered_json& v) {
        found = v;
        return false;
    });
    return found;
}

// Parents come before their children, and each push on the shared prefix is undone after the
// recursion. Entering a text counts as a step: {"a":"{\"b\":1}"} gives the root and /a at depth 1,
// adds /a<text> at depth 2 and /a<text>/b at depth 3.
void walk(const ordered_json& value, Path& prefix, std::vector<Path>& out, std::size_t depth) {
    out.push_back(prefix);
    if (prefix.size() >= depth) {
        return;
    }
    if (value.is_object()) {
        for (const auto& item : value.items()) {
            prefix.push_back({Step::Kind::Member, item.key(), 0});
            walk(item.value(), prefix, out, depth);
            prefix.pop_back();
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < std::min(value.size(), kElementsVisited); ++i) {
            prefix.push_back({Step::Kind::Element, {}, i});
            walk(value[i], prefix, out, depth);
            prefix.pop_back();
        }
    } else if (const ordered_json inner = embeddedContainer(value); !inner.is_null()) {
        // A nested text thus has two positions: replacing /a by null leaves a null there, while
        // replacing /a<text> leaves a string that holds the word null.
        prefix.push_back({Step::Kind::InText, {}, 0});
        walk(inner, prefix, out, depth);
        prefix.pop_back();
    }
}

bool endsInMember(const Path& path) {
    return !path.empty() && path.back().kind == Step::Kind::Member;
}

bool holdsText(const ordered_json& sample, const Path& path) {
    const auto value = valueAt(sample, path);
    return value && !embeddedContainer(*value).is_null();
}

// The nested text at `path` cut after `length` bytes.
std::optional<ordered_json> cutText(const ordered_json& root, const Path& path, std::size_t length) {
    return edited(root, path, [length](ordered_json& v) {
        if (!v.is_string()) {
            return false;
        }
        v = v.get_ref<const std::string&>().substr(0, length);
        return true;
    });
}

// Zero stands for a missing value, a value that is no string and an empty string alike: in each
// case there is nothing to cut.
std::size_t textLength(const ordered_json& root, const Path& path) {
    const auto value = valueAt(root, path);
    return value && value->is_string() ? value->get_ref<const std::string&>().size() : 0;
}

std::string quoted(const std::string& text) {
    return json::writeCompact(ordered_json(text));
}

} // namespace

std::string describe(const Path& path) {
    if (path.empty()) {
        return "/";
    }
    std::string out;
    for (const Step& step : path) {
        switch (step.kind) {
        case Step::Kind::Member:
            out += "/" + step.key;
            break;
        case Step::Kind::Element:
            out += "/" + std::to_string(step.index);
            break;
        case Step::Kind::InText:
            out += "<text>";
            break;
        }
    }
    return out;
}

std::vector<Path> positionsOf(const ordered_json& value, std::size_t depth) {
    std::vector<Path> out;
    Path prefix;
    walk(value, prefix, out, depth);
    return out;
}

ordered_json embeddedContainer(const ordered_json& value) {
    if (!value.is_string()) {
        return nullptr;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Only a text that opens with a brace or bracket is parsed, so strings such as "12" or "true"
    // stay plain values although they are valid JSON.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '{' && text[first] != '[')) {
        return nullptr;
    }
    try {
        ordered_json inner = json::parse(text);
        return inner.is_structured() ? inner : ordered_json(nullptr);
    } catch (const JsonReadError&) {
        // Broken JSON counts as an ordinary string, so a text cut by an earlier change is no
        // longer entered.
        return nullptr;
    }
}

const std::vector<Kind>& replacementKinds() {
    static const std::vector<Kind> kinds{
        {"null", nullptr},
        {"true", true},
        {"0", 0},
        {"-1", -1},
        {"2^63", std::uint64_t{1} << 63},
        {"1e308", 1e308},
        {"-0.0", -0.0},
        {"\"\"", ""},
        {"a 1-MB text", std::string(std::size_t{1} << 20, 'x'), true},
        {"invalid UTF-8", std::string("ab\xC3\x28\xFF\xFE\xED\xA0\x80z")},
        {"[]", ordered_json::array()},
        {"{}", ordered_json::object()},
    };
    return kinds;
}

std::optional<ordered_json> replaced(const ordered_json& root, const Path& path, ordered_json value) {
    // Moving out of the captured value is fine because a path leads to one node, so the callback
    // runs at most once.
    return edited(root, path, [&value](ordered_json& v) {
        v = std::move(value);
        return true;
    });
}

std::optional<ordered_json> removed(const ordered_json& root, const Path& path) {
    if (!endsInMember(path)) {
        return std::nullopt;
    }
    // A key can only be erased from the object that holds it, so the edit stops one step early:
    // for /a/b it goes to /a and erases b. An absent key erases nothing and gives nullopt.
    const Path parent(path.begin(), path.end() - 1);
    return edited(root, parent,
                  [&key = path.back().key](ordered_json& v) { return v.is_object() && v.erase(key) > 0; });
}

std::optional<std::string> spliced(const ordered_json& root, const Path& path, const std::string& raw) {
    const auto inText =
        std::find_if(path.begin(), path.end(), [](const Step& s) { return s.kind == Step::Kind::InText; });
    if (inText == path.end()) {
        const auto marked = replaced(root, path, kPlaceholder);
        if (!marked) {
            return std::nullopt;
        }
        std::string text = json::writeCompact(*marked);
        // The mark includes its quotes, so the raw text replaces the whole string token and not
        // just the characters inside it.
        const std::string mark = quoted(kPlaceholder);
        return text.replace(text.find(mark), mark.size(), raw);
    }
    // The splice happens in the innermost text, which then is an ordinary string of the outer one.
    const Path outer(path.begin(), inText);
    // For /a<text>/b the outer path is /a and the inner one /b. The split is at the first text
    // step, so each recursion enters one more text until none is left in the path.
    const Path inner(inText + 1, path.end());
    const auto changed = edited(root, outer, [&](ordered_json& v) {
        const ordered_json doc = embeddedContainer(v);
        const auto text = doc.is_null() ? std::nullopt : spliced(doc, inner, raw);
        if (text) {
            v = *text;
        }
        return text.has_value();
    });
    return changed ? std::optional(json::writeCompact(*changed)) : std::nullopt;
}

std::optional<std::string> duplicated(const ordered_json& root, const Path& path,
                                      const ordered_json& second) {
    const auto original = endsInMember(path) ? valueAt(root, path) : std::nullopt;
    if (!original) {
        return std::nullopt;
    }
    // The raw text carries on past the first value: with 1 at key a and null as the second value
    // it is 1,"a":null, which turns {"a":1} into {"a":1,"a":null}.
    return spliced(root, path,
                   json::writeCompact(*original) + "," + quoted(path.back().key) + ":" +
                       json::writeCompact(second));
}

bool insideText(const Path& path) {
    return std::any_of(path.begin(), path.end(), [](const Step& s) { return s.kind == Step::Kind::InText; });
}

void forEachSystematic(const ordered_json& sample, const std::function<void(const Mutant&)>& use,
                       std::size_t depth) {
    // Spliced in as text, so no value nested this deep has to be built or written here.
    const std::string deepText = std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']');
    int bulkyLeft = kBulkyPositions;
    for (const Path& at : positionsOf(sample, depth)) {
        const std::string where = describe(at);
        // The countdown comes last, so only texts one step below the root use it up: of five such
        // texts the first three get the bulky value. The size test also keeps the root out.
        const bool bulkyHere =
            at.size() == 1 && !insideText(at) && valueAt(sample, at)->is_string() && bulkyLeft-- > 0;
        for (const Kind& kind : replacementKinds()) {
            if (!kind.bulky || bulkyHere) {
                use({where + " = " + kind.name, replaced(sample, at, kind.value), {}, kind.bulky});
            }
        }
        // Refused by the parse wherever it stands; tried where a parse begins.
        if (at.size() <= 1 || at.back().kind == Step::Kind::InText) {
            use({where + " = an array nested 10,000 deep", {}, spliced(sample, at, deepText)});
        }
        if (endsInMember(at)) {
            use({where + " removed", removed(sample, at), {}});
            // The second value is once the same as the first and once null.
            for (const ordered_json& second : {*valueAt(sample, at), ordered_json(nullptr)}) {
                use({where + " given twice, then as " + json::writeCompact(second).substr(0, 40),
                     {},
                     duplicated(sample, at, second)});
            }
        }
        if (holdsText(sample, at)) {
            const std::size_t length = textLength(sample, at);
            // Starts at zero, so the empty text is tried too: a length of 30 gives cuts at 0, 13
            // and 26.
            for (std::size_t cut = 0; cut < length; cut += kNestedTextCutStep) {
                use({where + " cut after byte " + std::to_string(cut), cutText(sample, at, cut), {}});
            }
        }
    }
    const std::string whole = json::writeCompact(sample);
    // Starts one step in and stops short of the full length: 200 bytes give cuts at 97 and 194,
    // and a text of 97 bytes or fewer gives none.
    for (std::size_t cut = kWholeTextCutStep; cut < whole.size(); cut += kWholeTextCutStep) {
        use({"the text cut after byte " + std::to_string(cut), {}, whole.substr(0, cut)});
    }
}

void forEachRandom(const ordered_json& sample, int count, std::mt19937_64& random,
                   const std::function<void(const Mutant&)>& use) {
    // Positions come from the undamaged sample and are not refreshed, so a later change may aim at
    // a place that an earlier one removed.
    const std::vector<Path> positions = positionsOf(sample);
    std::vector<Kind> kinds;
    std::copy_if(replacementKinds().begin(), replacementKinds().end(), std::back_inserter(kinds),
                 [](const Kind& k) { return !k.bulky; });
    const auto pick = [&random](std::size_t size) {
        // Both bounds are inclusive, and a size of zero would wrap around; the position list is
        // never empty because it holds at least the root.
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    for (int n = 0; n < count; ++n) {
        ordered_json work = sample;
        std::string description = "random #" + std::to_string(n) + ":";
        const std::size_t changes = 1 + pick(3);
        for (std::size_t c = 0; c < changes; ++c) {
            const Path& at = positions[pick(positions.size())];
            std::optional<ordered_json> next;
            std::string what;
            // One draw in four removes and one cuts, the other two replace. A cut drawn for
            // anything but a non-empty string becomes a replacement as well.
            switch (pick(4)) {
            case 0:
                next = removed(work, at);
                what = " removed";
                break;
            case 1:
                if (const std::size_t length = textLength(work, at); length > 0) {
                    // Lies between 0 and length - 1, so at least one byte is lost.
                    const std::size_t cut = pick(length);
                    next = cutText(work, at, cut);
                    what = " cut after byte " + std::to_string(cut);
                    break;
                }
                [[fallthrough]];
            default: {
                const Kind& kind = kinds[pick(kinds.size())];
                next = replaced(work, at, kind.value);
                what = " = " + kind.name;
            }
            }
            // A change that could not be made is left out of the description too, so a mutant may
            // carry fewer changes than were drawn.
            if (next) {
                work = std::move(*next);
                description += " " + describe(at) + what + ";";
            }
        }
        // About one mutant in five also tries to repeat a key and is then handed over as text. If
        // the drawn position is no member or is gone, the mutant goes out as a value below.
        if (pick(5) == 0) {
            const Path& at = positions[pick(positions.size())];
            if (auto text = duplicated(work, at, kinds[pick(kinds.size())].value)) {
                use({description + " " + describe(at) + " given twice", {}, std::move(text)});
                continue;
            }
        }
        use({description, std::move(work), {}});
    }
}

} // namespace qv::fuzz
