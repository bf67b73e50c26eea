/*
 * Sets up the preferences store over a file system, a given storage or memory; the three
 * constructors differ in the storage and share the file format, value types and log name.
 */
#include "platform/save/PrefsStore.h"

#include <memory>

namespace vesk {

namespace {
constexpr std::string_view kLogName = "prefs";
}

PrefsStore::PrefsStore(FileSystem& fs, Log& log, std::string fileName)
    : core_(std::make_unique<FileSaveStorage>(fs), log, std::move(fileName), kPrefsFileFormat, kPrefsTypes,
            kLogName) {}

PrefsStore::PrefsStore(SaveStorage& storage, Log& log, std::string fileName)
    : core_(storage, log, std::move(fileName), kPrefsFileFormat, kPrefsTypes, kLogName) {}

PrefsStore::PrefsStore(Log& log)
    : core_(std::make_unique<MemorySaveStorage>(), log, std::string(kDefaultFileName), kPrefsFileFormat,
            kPrefsTypes, kLogName) {}

} // namespace vesk
