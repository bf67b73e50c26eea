#pragma once

#include "platform/device/Device.h"
#include "platform/engine/Sequence.h"
#include "publisher/framework/SingletonMono.h"

#include <optional>
#include <string>

namespace vesk {

// Shares a picture with a text through the Android share sheet: a screenshot, or a given picture,
// written as "datas/screencapture.jpg" in the data folder (each share overwrites it).
class ZentriksNativeShare : public SingletonMono<ZentriksNativeShare> {
    VESK_COMPONENT(ZentriksNativeShare, SingletonMono<ZentriksNativeShare>)
public:
    static constexpr const char* kFolder = "datas";
    static constexpr const char* kFile = "datas/screencapture.jpg";

    void ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url);
    void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                      const std::optional<ScreenCapture>& texture);
    void Share(const std::string& title, const std::string& desc, const std::string& url,
               const std::string& imagePath);

    // Baseline JPEG of RGBA pixels.
    static std::vector<uint8_t> EncodeJpeg(const ScreenCapture& picture);

private:
    static Sequence ShareRoutine(ZentriksNativeShare* self, std::string title, std::string desc,
                                 std::string url, std::optional<ScreenCapture> texture);
};

} // namespace vesk
