// Writes a photo-like test picture as a binary PPM to standard output, for
// cjpeg to compress: bench_make_photo WIDTH HEIGHT. Smooth gradients with fine
// grain, so that the JPEG holds about as much detail as a real photograph.
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0)
        return 2;
    std::printf("P6\n%d %d\n255\n", width, height);
    std::vector<unsigned char> row(size_t(width) * 3);
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) & 31) - 16;
            const auto clamp = [](int v) { return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); };
            row[size_t(x) * 3 + 0] = clamp(x * 255 / width + grain);
            row[size_t(x) * 3 + 1] = clamp(y * 255 / height + grain);
            row[size_t(x) * 3 + 2] = clamp(((x / 64 + y / 64) % 2) * 96 + 64 + grain);
        }
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    return 0;
}
