#pragma once
// Where the reader of the help has been: each link followed leaves the place it was followed
// from, and Back (the keys of AfxIsHelpBackKey, framework/dialogmanager.h) returns to the last of
// them, then to the one before, back along the links. A place is the viewer's own measure of where
// its view stands (the first character shown, a scroll position). Help asked for again, with F1,
// starts afresh at its topic.

#include <cstddef>
#include <optional>
#include <vector>

namespace helpdoc {

class HelpHistory {
public:
    void Followed(std::size_t from) { m_places.push_back(from); }
    // The place to go back to, none when no link was followed since.
    std::optional<std::size_t> Back() {
        if (m_places.empty()) {
            return std::nullopt;
        }
        const std::size_t place = m_places.back();
        m_places.pop_back();
        return place;
    }
    void Clear() { m_places.clear(); }

private:
    std::vector<std::size_t> m_places;  // the oldest first
};

}  // namespace helpdoc
