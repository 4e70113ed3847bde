/*
 * Writes a PNG byte by byte: the signature, IHDR, a run of IDAT chunks that together carry one
 * zlib stream of stored blocks, and IEND. WritePng asks its callback for one row at a time and
 * passes it to a Writer, which collects the bytes into blocks and keeps the running Adler-32. A
 * failed write is only remembered, so the remaining rows are still asked for and the broken file
 * is removed at the end.
 */
#include "tools/replay/png.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Inverts on the way in and out, so 0 starts a new sum and a returned value can be passed back in
// to continue it.
std::uint32_t Crc(std::uint32_t crc, const std::uint8_t* p, std::size_t n)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

class Writer {
public:
    explicit Writer(std::FILE* f) : file(f) {}

    // One chunk: length, type, data, and the CRC of type and data.
    void Chunk(const char* type, const std::vector<std::uint8_t>& data)
    {
        std::vector<std::uint8_t> out;
        Put32(out, static_cast<std::uint32_t>(data.size()));
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        Put32(out, Crc(0, out.data() + 4, out.size() - 4));
        ok = ok && std::fwrite(out.data(), 1, out.size(), file) == out.size();
    }

    // The zlib stream's bytes: each full stored block goes out as an IDAT chunk of its own.
    void Raw(const std::uint8_t* p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            // Both sums stay below 65521, so the additions cannot overflow and each fits its half
            // of the final 32-bit value.
            a = (a + p[i]) % 65521;
            b = (b + a) % 65521;
            block.push_back(p[i]);
            // A stored block's length field has 16 bits, which makes 65535 the most it can hold.
            if (block.size() == 65535)
                Block(false);
        }
    }

    // The last block, which may be empty, and the Adler-32 of everything stored.
    bool Finish()
    {
        Block(true);
        Chunk("IEND", {});
        return ok;
    }

private:
    void Block(bool last)
    {
        std::vector<std::uint8_t> data;
        if (first)
            data = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
        first = false;
        const auto n = static_cast<std::uint16_t>(block.size());
        // Final flag, length, then the length's complement, both low byte first, unlike PNG's own
        // numbers: a last block of 10 bytes starts 01 0A 00 F5 FF.
        data.insert(data.end(), {static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(n),
                                 static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                                 static_cast<std::uint8_t>(~n >> 8)});
        data.insert(data.end(), block.begin(), block.end());
        // The checksum ends the zlib stream, so it follows the last block only, high byte first.
        if (last)
            Put32(data, b << 16 | a);
        Chunk("IDAT", data);
        block.clear();
    }

    std::FILE* file;
    std::vector<std::uint8_t> block;
    std::uint32_t a = 1, b = 0;
    bool first = true;
    bool ok = true;
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, const TPngRow& row)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool ok = std::fwrite(signature, 1, sizeof signature, f) == sizeof signature;
    Writer w(f);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, not interlaced
    w.Chunk("IHDR", header);
    // Each row: filter type 0, none, then its pixels.
    std::vector<std::uint8_t> line(1 + 3 * static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        line[0] = 0;
        row(y, line.data() + 1);
        w.Raw(line.data(), line.size());
    }
    ok = w.Finish() && ok;
    // Closing flushes what stdio still buffers, so it can be the first step to fail; it stands
    // left of && to run in any case.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}
