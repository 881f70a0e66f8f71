#include "link/IdIndex.h"

#include <algorithm>
#include <bit>

namespace quor {

namespace {

// Where an index starts: room for 128 entries.
constexpr size_t FirstSlots = 256;

}  // namespace

IdIndex::IdIndex(int most)
{
    // Both halves' room is taken now, and touched only as the index grows into
    // it: growing during a search allocates nothing.
    const size_t room = std::bit_ceil(2 * static_cast<size_t>(most > 0 ? most : 1));
    Slots.reserve(room);
    Spare.reserve(room);
    Slots.resize(std::min(FirstSlots, room));
    Shift = 32 - std::countr_zero(Slots.size());
    Used.reserve(static_cast<size_t>(most > 0 ? most : 0));
}

void IdIndex::Grow()
{
    Spare.assign(Slots.size() * 2, Slot{});
    Spare.swap(Slots);
    Shift = 32 - std::countr_zero(Slots.size());
    Used.clear();
    for (const Slot& s : Spare) {
        if (s.At >= 0) {
            Add(s.Id, s.At);
        }
    }
}

void IdIndex::Clear()
{
    for (const size_t i : Used) {
        Slots[i].At = -1;
    }
    Used.clear();
}

}  // namespace quor
