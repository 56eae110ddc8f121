#include "kit/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <stdexcept>

namespace kit {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp in the calling function after keeping the message. The frames between setjmp and longjmp
// hold only C objects, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void ignoreMessage(j_common_ptr) {
}

// Data that ends before the image does would have the rest made up: a few hundred bytes could then
// declare millions of pixels. Such a file is refused like any damaged one; other warnings stay quiet.
void refuseTruncatedData(j_common_ptr info, int level) {
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        info->err->error_exit(info);
}

// A progressive file may hold any number of scans, each a pass over the whole image.
constexpr int kMostScans = 100;

void limitScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (info->is_decompressor && decompress->input_scan_number > kMostScans) {
        std::snprintf(reinterpret_cast<ErrorManager*>(info->err)->message, JMSG_LENGTH_MAX,
                      "more than %d scans", kMostScans);
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
    }
}

// Sets up `errors` so that fatal errors jump back to the caller's setjmp and warnings stay quiet.
jpeg_error_mgr* routeErrors(ErrorManager& errors) {
    jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = ignoreMessage;
    return &errors.base;
}

// Decodes into a caller-owned malloc'd buffer; returns false with the message on failure.
bool decodeInto(const std::uint8_t* data, std::size_t size, int& width, int& height, std::uint8_t*& out,
                char* message) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = routeErrors(errors);
    out = nullptr;
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        std::free(out);
        out = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    errors.base.emit_message = refuseTruncatedData;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = limitScans;
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!RgbaPixels::fitsLimit(info.image_width, info.image_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s",
                      RgbaPixels::tooLarge(info.image_width, info.image_height).c_str());
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    out = static_cast<std::uint8_t*>(std::malloc(stride * static_cast<std::size_t>(height)));
    if (!out) {
        std::snprintf(message, JMSG_LENGTH_MAX, "out of memory for %d x %d pixels", width, height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeInto(const RgbaPixels& pixels, int quality, unsigned char*& out, unsigned long& size,
                char* message) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = routeErrors(errors);
    out = nullptr;
    size = 0;
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_compress(&info);
        std::free(out);
        out = nullptr;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(pixels.width) * 4;
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(pixels.bytes.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool JpegCodec::hasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<RgbaPixels> JpegCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    int width = 0;
    int height = 0;
    std::uint8_t* data = nullptr;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeInto(bytes.data(), bytes.size(), width, height, data, message)) {
        error = message;
        return std::nullopt;
    }
    RgbaPixels pixels{width, height, {data, data + static_cast<std::size_t>(width) * height * 4}};
    std::free(data);
    return pixels;
}

std::vector<std::uint8_t> JpegCodec::encode(const RgbaPixels& pixels, int quality) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!encodeInto(pixels, quality, data, size, message))
        throw std::runtime_error(std::string("JPEG encoding failed: ") + message);
    std::vector<std::uint8_t> out(data, data + size);
    std::free(data);
    return out;
}

} // namespace kit
