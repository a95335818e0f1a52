// Works out the values of the numbers a scan found: two at a time with SSSE3, else one by one.
#include "scene/number_decoding.h"

#if defined(__x86_64__) || defined(__i386__)
#define KIVO_HAS_PAIR_DECODING 1
#include <tmmintrin.h>
#endif

namespace kivo::quick {

void DecodeOneByOne(const FoundNumbers& found, std::size_t count, float* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = ShapedValue(*found.Shapes[i], found.Texts[i]);
}

#if KIVO_HAS_PAIR_DECODING

// Each half of sixteen bytes holds one number's eight bytes. The shape's shuffle puts its digit
// values in the last bytes of the half, zeros in front; multiply-adds then join them: pairs of
// digits, four digits, all eight, as whole numbers below 10^7. From there on it is the same
// double product and the same rounding to float as one number at a time.
__attribute__((target("ssse3"))) void DecodeInPairs(const FoundNumbers& found, std::size_t count,
                                                    float* out) {
  const __m128i zeroDigit = _mm_set1_epi8('0');
  const __m128i tens = _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1);
  const __m128i hundreds = _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1);
  const __m128i tenThousands = _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1);
  std::size_t i = 0;
  for (; i + 1 < count; i += 2) {
    const NumberShape& a = *found.Shapes[i];
    const NumberShape& b = *found.Shapes[i + 1];
    __m128i text = _mm_load_si128(reinterpret_cast<const __m128i*>(&found.Texts[i]));
    __m128i shuffle =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a.LowShuffle.data())),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b.HighShuffle.data())));
    __m128i digits = _mm_shuffle_epi8(_mm_sub_epi8(text, zeroDigit), shuffle);
    __m128i pairs = _mm_maddubs_epi16(digits, tens);  // 0..99 in each 16 bits
    __m128i fours = _mm_madd_epi16(pairs, hundreds);  // 0..9999 in each 32 bits
    __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), tenThousands);  // a, b, a, b
    __m128d scales = _mm_loadh_pd(_mm_load_sd(&a.Scale), &b.Scale);
    __m128 values = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtepi32_pd(eights), scales));
    _mm_storel_pi(reinterpret_cast<__m64*>(out + i), values);
  }
  if (i < count) out[i] = ShapedValue(*found.Shapes[i], found.Texts[i]);
}

bool CanDecodeInPairs() {
  static const bool can = __builtin_cpu_supports("ssse3");
  return can;
}

#else

void DecodeInPairs(const FoundNumbers& found, std::size_t count, float* out) {
  DecodeOneByOne(found, count, out);
}
bool CanDecodeInPairs() { return false; }

#endif

Decoder BestDecoder() { return CanDecodeInPairs() ? DecodeInPairs : DecodeOneByOne; }

}  // namespace kivo::quick
