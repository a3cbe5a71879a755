/*
 * Keeps the sent lines and a position in them, walk_. older takes the prefix when a walk starts,
 * and both directions then skip lines that lack it. add and setLimit end the walk, since adding or
 * erasing lines would leave its index wrong.
 */
#include "terminal/keys/LineHistory.h"

LineHistory::LineHistory(std::size_t limit, std::vector<std::string> lines) : limit_(limit), lines_(std::move(lines))
{
    // Trims the given lines and moves walk_ from 0 to the end.
    setLimit(limit);
}

void LineHistory::add(const std::string &line)
{
    if (!line.empty() && (lines_.empty() || lines_.back() != line))
        lines_.push_back(line);
    setLimit(limit_);
}

std::optional<std::string> LineHistory::older(const std::string &typed)
{
    if (walk_ == lines_.size())
        typed_ = typed;
    // The test comes before the decrement, so index 0 is still visited.
    for (std::size_t index = walk_; index-- > 0;) {
        if (matches(index)) {
            walk_ = index;
            return lines_[index];
        }
    }
    return std::nullopt;
}

std::optional<std::string> LineHistory::newer()
{
    if (walk_ == lines_.size())
        return std::nullopt;
    for (std::size_t index = walk_ + 1; index < lines_.size(); ++index) {
        if (matches(index)) {
            walk_ = index;
            return lines_[index];
        }
    }
    walk_ = lines_.size();
    return typed_;
}

void LineHistory::endWalk()
{
    walk_ = lines_.size();
}

void LineHistory::setLimit(std::size_t limit)
{
    limit_ = limit;
    if (lines_.size() > limit_)
        lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(limit_));
    endWalk();
}

bool LineHistory::matches(std::size_t index) const
{
    return lines_[index].compare(0, typed_.size(), typed_) == 0;
}
