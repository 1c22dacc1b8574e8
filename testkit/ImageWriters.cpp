/*
 * Encodes small images in memory: PNG through libpng with a write callback that fills a vector,
 * JPEG through libjpeg's memory destination, and TGA by writing its 18-byte header and data by
 * hand.
 */
#include "testkit/ImageWriters.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace imgtest
{

namespace
{

// The io pointer is the output vector given to png_set_write_fn.
void appendData(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Nothing is buffered outside the vector, so there is nothing to flush.
void flushNothing(png_structp) {}

} // namespace

std::vector<uint8_t> writePng(const PngPicture& picture)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error; the structs are freed and the error becomes an
    // exception.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png write failed");
    }
    png_set_write_fn(png, &out, appendData, flushNothing);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> plte;
    // Palette bytes are taken three at a time; one or two trailing bytes are ignored, and no PLTE
    // chunk is written when there are none.
    for (size_t i = 0; i + 2 < picture.palette.size(); i += 3)
        plte.push_back(png_color{picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    if (!plte.empty())
        png_set_PLTE(png, info, plte.data(), int(plte.size()));
    png_write_info(png, info);
    // The row stride comes from the buffer, e.g. 32 bytes over height 2 gives 16 per row.
    size_t pitch = picture.rows.size() / size_t(picture.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(const_cast<png_bytep>(picture.rows.data() + pitch * size_t(y)));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> writeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                               int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        // Rows are packed at width × components bytes; libjpeg takes a non-const row pointer.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(cinfo.next_scanline) * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer from jpeg_mem_dest is copied out before it is freed with free.
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

std::vector<uint8_t> writeTga(int width, int height, int bits, uint8_t descriptor,
                              const std::vector<uint8_t>& pixels, const std::vector<uint8_t>* colorMap)
{
    std::vector<uint8_t> out(18, 0);
    out[1] = colorMap ? 1 : 0;
    // Image type 1 is colour-mapped, 3 is grey and 2 is true colour.
    out[2] = bits == 8 ? (colorMap ? 1 : 3) : 2;
    if (colorMap)
    {
        out[5] = 0;
        // Bytes 5 and 6 hold the map length in little-endian order: 0x0100, which is 256.
        out[6] = 1; // 256 entries
        out[7] = 24;
    }
    // Width and height are 16-bit little-endian.
    out[12] = uint8_t(width);
    out[13] = uint8_t(width >> 8);
    out[14] = uint8_t(height);
    out[15] = uint8_t(height >> 8);
    out[16] = uint8_t(bits);
    out[17] = descriptor;
    out.reserve(out.size() + (colorMap ? colorMap->size() : 0) + pixels.size());
    if (colorMap)
        out.insert(out.end(), colorMap->begin(), colorMap->end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

} // namespace imgtest
