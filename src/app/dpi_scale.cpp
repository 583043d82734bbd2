#include "app/dpi_scale.h"

namespace {

// numerator / denominator rounded to the nearest integer, halves away from zero.
int RoundedQuotient(long long numerator, long long denominator) {
    if (denominator <= 0) return 0;
    const long long half = denominator / 2;
    const long long q = numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    return static_cast<int>(q);
}

}  // namespace

int ScaleToDpi(int designed, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    return RoundedQuotient(static_cast<long long>(designed) * dpi, kDesignDpi);
}

int UnscaleFromDpi(int scaled, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    return RoundedQuotient(static_cast<long long>(scaled) * kDesignDpi, dpi);
}

int PictureSizeForDpi(int dpi) {
    static const int kSizes[] = {16, 20, 24, 32};
    if (dpi <= 0) dpi = kDesignDpi;
    int size = kSizes[0];
    for (int s : kSizes)
        if (s * kDesignDpi <= 16 * dpi) size = s;  // s <= 16 * dpi / 96, exactly
    return size;
}

int ScaleToPictureSize(int designed, int size) { return RoundedQuotient(static_cast<long long>(designed) * size, 16); }
