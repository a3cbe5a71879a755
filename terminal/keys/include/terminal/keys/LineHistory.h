#pragma once
// The lines sent in line mode, oldest first, and the walk through them with
// ↑ and ↓ that the entry field makes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Lines are kept as the field holds them (UTF-8), never more than the limit,
// the oldest going first. A walk starts at the first ↑ after an edit: the
// text then in the field is the prefix every line shown must start with, and
// ↓ past the newest such line gives that text back.
class LineHistory {
public:
    explicit LineHistory(std::size_t limit, std::vector<std::string> lines = {});

    // An empty line, or the newest line again, is not kept. Ends the walk.
    void add(const std::string &line);
    // The next older line starting with the prefix, or nothing (the walk stays).
    std::optional<std::string> older(const std::string &typed);
    // The next newer line starting with the prefix; past the newest, the text
    // the walk started from; nothing while not walking.
    std::optional<std::string> newer();
    // The field was edited: the next ↑ starts a new walk from its text.
    void endWalk();

    void setLimit(std::size_t limit);
    std::size_t limit() const { return limit_; }
    const std::vector<std::string> &lines() const { return lines_; }

private:
    bool matches(std::size_t index) const;

    std::size_t limit_;
    std::vector<std::string> lines_;
    // lines_.size() while not walking.
    std::size_t walk_ = 0;
    std::string typed_;
};
