/*
 * Keeps the designs in a constant table and hands out references to its entries, which stay valid
 * for the whole run.
 */
#include "platform/render/RimDesigns.h"

#include <algorithm>

namespace parkade {

namespace {

constexpr RimDesign kDesigns[RimDesigns::kCount] = {
    {5, 0.35f, 0x2B2B2B, 0xC0C0C0, 0xE0E0E0, false}, {6, 0.22f, 0x1E1E1E, 0x8A8A8A, 0xB0B0B0, false},
    {10, 0.12f, 0x202020, 0xD4AF37, 0xD4AF37, false}, {7, 0.28f, 0x151515, 0x3C3C3C, 0xC0C0C0, true},
    {4, 0.5f, 0x2A2A2A, 0xF5F5F5, 0xF5F5F5, false},   {12, 0.1f, 0x111111, 0xB71C1C, 0xC0C0C0, true},
    {3, 0.6f, 0x333333, 0x9E9E9E, 0x9E9E9E, false},   {8, 0.18f, 0x0E0E0E, 0x1565C0, 0xD0D0D0, false},
    {5, 0.2f, 0x3A3A3A, 0xE0E0E0, 0x404040, true},    {16, 0.07f, 0x1A1A1A, 0xBDBDBD, 0xF0F0F0, false},
};

}  // namespace

// An index out of range takes the nearest end: -1 gives entry 0, and 10 gives entry 9.
const RimDesign& RimDesigns::Get(int index) { return kDesigns[std::clamp(index, 0, kCount - 1)]; }

}  // namespace parkade
