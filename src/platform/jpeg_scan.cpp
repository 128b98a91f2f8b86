#include "platform/jpeg_scan.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE declared first

// jerror.h after jpeglib.h: which messages it names depends on the build's options.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace zelko {

namespace {

// The decoder's error manager, with what it was told. The library reports a
// fatal error by calling back; the only way out of its call chain that C
// allows is a long jump, so nothing with a destructor lives across it.
struct Watch {
    jpeg_error_mgr Manager;  // first, so the library's pointer is one to Watch
    std::jmp_buf Escape;
    bool DataLost = false;
};

Watch& WatchOf(j_common_ptr info) {
    return *reinterpret_cast<Watch*>(info->err);
}

[[noreturn]] void OnFatal(j_common_ptr info) {
    std::longjmp(WatchOf(info).Escape, 1);
}

// Warnings that mean rows were filled in rather than decoded; others (stray
// bytes between markers, an unknown colour transform) leave the pixels whole.
void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace output, not a warning
    switch (info->err->msg_code) {
        case JWRN_HIT_MARKER:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE: WatchOf(info).DataLost = true; break;
        default: break;
    }
}

bool IsJpeg(std::string_view b) {
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
           static_cast<unsigned char>(b[1]) == 0xD8;
}

// Runs the whole decode at an eighth of the size: every coded unit is still
// read, but each block yields one pixel, so the work is mostly the reading.
bool DecodesWhole(jpeg_decompress_struct& info, std::string_view bytes) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
        info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < info.output_height)
        if (jpeg_read_scanlines(&info, row, 1) != 1) return false;
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool JpegScansWhole(std::string_view bytes) {
    if (!IsJpeg(bytes)) return true;
    jpeg_decompress_struct info{};
    Watch watch;
    info.err = jpeg_std_error(&watch.Manager);
    watch.Manager.error_exit = OnFatal;
    watch.Manager.emit_message = OnMessage;
    if (setjmp(watch.Escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    const bool decoded = DecodesWhole(info, bytes);
    jpeg_destroy_decompress(&info);
    return decoded && !watch.DataLost;
}

}  // namespace zelko
