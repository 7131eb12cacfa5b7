// SPDX-License-Identifier: GPL-3.0-or-later
// Walker's alias method with whole-number weights: one 64-bit draw picks an outcome in constant
// time. The draw times the table size gives the bucket (its high word) and a uniform fraction
// within it (its low word), which decides between the bucket's own outcome and its alias. Every
// outcome's chance is its weight's share to within n / 2^64.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kivra::par {

template <class T>
class AliasTable {
public:
    struct Entry {
        std::uint64_t threshold;  // the fraction below which the bucket keeps its own outcome
        T own;
        T alias;
    };

    AliasTable() = default;

    // Outcomes with their weights; weights of 0 are allowed, their sum must be positive and
    // below 2^63.
    explicit AliasTable(const std::vector<std::pair<T, std::uint64_t>>& weighted) {
        using u128 = unsigned __int128;
        std::vector<std::pair<T, std::uint64_t>> items;
        u128 sum = 0;
        for (const auto& item : weighted)
            if (item.second > 0) {
                items.push_back(item);
                sum += item.second;
            }
        if (items.empty() || sum >= (u128{1} << 63)) throw std::invalid_argument("alias table: bad weights");
        const auto n = static_cast<std::uint64_t>(items.size());
        entries_.resize(n);
        // Scaled so that every bucket holds exactly `sum`.
        std::vector<u128> scaled(n);
        std::vector<std::uint64_t> small, large;
        for (std::uint64_t i = 0; i < n; ++i) {
            scaled[i] = static_cast<u128>(items[i].second) * n;
            (scaled[i] < sum ? small : large).push_back(i);
        }
        while (!small.empty() && !large.empty()) {
            const std::uint64_t s = small.back();
            small.pop_back();
            const std::uint64_t g = large.back();
            entries_[s] = {static_cast<std::uint64_t>((scaled[s] << 64) / sum), items[s].first, items[g].first};
            scaled[g] -= sum - scaled[s];
            if (scaled[g] < sum) {
                large.pop_back();
                small.push_back(g);
            }
        }
        // What is left holds exactly `sum` (rounding cannot leave anything here with whole numbers).
        for (std::uint64_t i : large) entries_[i] = {~std::uint64_t{0}, items[i].first, items[i].first};
        for (std::uint64_t i : small) entries_[i] = {~std::uint64_t{0}, items[i].first, items[i].first};
        size_ = n;
    }

    T sample(std::uint64_t draw) const {
        const unsigned __int128 p = static_cast<unsigned __int128>(draw) * size_;
        const Entry& e = entries_[static_cast<std::uint64_t>(p >> 64)];
        return static_cast<std::uint64_t>(p) < e.threshold ? e.own : e.alias;
    }

    std::uint64_t size() const { return size_; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::uint64_t size_ = 0;
};

}  // namespace kivra::par
