/*
 * Turns a picture into a JPEG file and hands its path and the texts to the social share call.
 * ShareScreenShot and ShareTexture both start ShareRoutine, which gets the picture, encodes and
 * writes it, waits, and ends in Share. The Android check sits in Share alone, so other platforms
 * still capture and write the file.
 */
#include "publisher/services/ZentriksNativeShare.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace vesk {

VESK_DEFINE_COMPONENT(ZentriksNativeShare, "ZentriksNativeShare")

std::vector<uint8_t> ZentriksNativeShare::EncodeJpeg(const ScreenCapture& picture) {
    std::vector<uint8_t> out;
    // The encoder gets only a pointer, so the buffer must match the dimensions exactly: 2 x 3
    // pixels need 24 bytes. The casts make the product size_t, since int could overflow on a huge
    // picture.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        throw std::invalid_argument("picture has no pixels to encode");
    }
    // The encoder delivers the file in pieces, so each one is appended. A lambda without captures
    // converts to the C callback, and the vector travels through context.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    // The 4 is bytes per pixel, of which JPEG drops the alpha; 90 is the quality on a scale to
    // 100.
    if (!stbi_write_jpg_to_func(sink, &out, picture.width, picture.height, 4, picture.rgba.data(), 90)) {
        throw std::runtime_error("JPEG encoding failed");
    }
    return out;
}

void ZentriksNativeShare::ShareScreenShot(const std::string& title, const std::string& desc,
                                          const std::string& url) {
    StartSequence(ShareRoutine(this, title, desc, url, std::nullopt));
}

void ZentriksNativeShare::ShareTexture(const std::string& title, const std::string& desc,
                                       const std::string& url, const std::optional<ScreenCapture>& texture) {
    if (!texture) {
        ShareScreenShot(title, desc, url);
        return;
    }
    StartSequence(ShareRoutine(this, title, desc, url, texture));
}

void ZentriksNativeShare::Share(const std::string& title, const std::string& desc, const std::string& url,
                                const std::string& imagePath) {
    if (!FrameworkContext::Of(world()).device().IsAndroid()) {
        return;
    }
    ZKCoreUtils::SocialShare(world(), title, desc, url, imagePath);
}

// Texts and picture are taken by value because the routine goes on after its caller has returned,
// when references could dangle. self is a plain pointer used after the waits, so the component has
// to outlive them.
Sequence ZentriksNativeShare::ShareRoutine(ZentriksNativeShare* self, std::string title, std::string desc,
                                           std::string url, std::optional<ScreenCapture> texture) {
    World& world = self->world();
    FileSystem* files = PlatformServices::Of(world).Files();
    if (files && !files->Exists(kFolder)) {
        world.log().Info("create temp screenshot directory");
        files->CreateDirectory(kFolder);
    }
    co_await EndOfFrame();
    const ScreenCapture picture = texture ? *texture : FrameworkContext::Of(world).device().CaptureScreen();
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture);
    // The relative name is what Share receives when there is no file system or the path cannot be
    // resolved.
    std::string path = kFile;
    if (files) {
        // A failed write ends the routine here, so a picture left by an earlier share is not sent
        // in its place.
        if (FsStatus s = files->Write(kFile, jpeg); !s) {
            throw std::runtime_error(s.error);
        }
        if (auto abs = files->Resolve(kFile)) {
            path = abs->string();
        }
    }
    co_await EndOfFrame();
    co_await WaitRealtime(0.2);
    self->Share(title, desc, url, path);
}

} // namespace vesk
