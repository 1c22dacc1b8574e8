#include "engine/image/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

// The message codes need jpeglib.h included first.
#include <jerror.h>

namespace
{

struct JpegError
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void errorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// The whole file is in the buffer from the start, so a request for more means it was cut
// short: hand out an end-of-image marker, as often as asked, so the decoder stops cleanly.
boolean fillInput(j_decompress_ptr cinfo)
{
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = sizeof(kEndOfImage);
    return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    if (size_t(count) > src->bytes_in_buffer)
    {
        fillInput(cinfo);
        return;
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

struct JpegDecode
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint8_t* pixels = nullptr; // malloc'd: it may be dropped by a long jump
    int width = 0, height = 0, channels = 0;
};

// Kept free of objects with destructors: libjpeg leaves it by a long jump on any error.
bool decodeJpeg(JpegDecode& d)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    jpeg_source_mgr src;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = errorExit;
    if (setjmp(err.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        std::free(d.pixels);
        d.pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    src.init_source = initSource;
    src.fill_input_buffer = fillInput;
    src.skip_input_data = skipInput;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = termSource;
    src.next_input_byte = d.data;
    src.bytes_in_buffer = d.size;
    cinfo.src = &src;

    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    d.width = int(cinfo.output_width);
    d.height = int(cinfo.output_height);
    d.channels = cinfo.output_components;
    size_t pitch = size_t(d.width) * size_t(d.channels);
    if (d.width <= 0 || d.height <= 0 || d.channels < 1 || d.channels > 4 ||
        int64_t(pitch) * d.height > kImgMaxPixelBytes)
        ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
    d.pixels = static_cast<uint8_t*>(std::malloc(pitch * size_t(d.height)));
    if (!d.pixels)
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = d.pixels + pitch * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

int cJPGImage::Load(const char* fileName)
{
    return LoadWholeFile(fileName);
}

int cJPGImage::LoadFromMemory(imgFileBuffer data, size_t size)
{
    Free();
    if (!data)
        return 1;
    JpegDecode d;
    d.data = data.get();
    d.size = size;
    if (!decodeJpeg(d))
        return 1;
    Adopt(d.pixels, d.width, d.height, d.channels);
    return 0;
}

void cJPGImage::Dither(int bits0, int bits1, int bits2)
{
    DitherFrom(24, 24, bits0, bits1, bits2);
}
