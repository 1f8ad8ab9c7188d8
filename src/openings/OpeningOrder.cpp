/*
 * Maps a pairing's step to an opening index. Step 7 of 3 openings is place 1 of pass 2; a random
 * order looks that place up in the pass's shuffle, which is rebuilt when the pass, seed or count
 * changes.
 */
#include "openings/OpeningOrder.h"

#include <numeric>
#include <random>

uint32_t COpeningOrder::OpeningAt(uint64_t step, uint32_t count, bool random, uint32_t seed) {
    if (count == 0) return 0;
    const uint32_t place = static_cast<uint32_t>(step % count);
    if (!random) return place;
    const uint64_t pass = step / count;
    if (!m_passValid || m_pass.size() != count || m_passNumber != pass || m_passSeed != seed) {
        m_pass.resize(count);
        std::iota(m_pass.begin(), m_pass.end(), 0u);
        // Both halves of the pass number go into the seeding, so the shuffle depends only on seed,
        // pass and count.
        std::seed_seq seeds{seed, static_cast<uint32_t>(pass), static_cast<uint32_t>(pass >> 32)};
        std::mt19937 generator(seeds);
        for (uint32_t k = count - 1; k > 0; --k) {
            // An unbiased draw from 0..k by rejection.
            const uint64_t range = uint64_t{k} + 1;
            // For range 3 the limit is 4294967295, so just that one draw is repeated.
            const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
            uint64_t draw = 0;
            do {
                draw = generator();
            } while (draw >= limit);
            std::swap(m_pass[k], m_pass[static_cast<uint32_t>(draw % range)]);
        }
        m_passNumber = pass;
        m_passSeed = seed;
        m_passValid = true;
    }
    return m_pass[place];
}
