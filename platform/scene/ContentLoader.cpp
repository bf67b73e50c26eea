/*
 * Finds the authored JSON under a data folder and registers it with a World as animator
 * controllers, prefabs and scenes. Prefabs are read and parsed once, at registration, while a
 * scene's files are read and built each time its registered callback runs. CheckContent does the
 * same loading into a temporary World, then builds each scene and prefab in validate mode.
 * Problems are collected as ContentErrors, so one bad file does not hide those in others.
 */
#include "platform/scene/ContentLoader.h"

#include "platform/render/AnimatorController.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace vesk {

namespace fs = std::filesystem;

namespace {

// Works on the path text alone, without touching the disk: "data/scenes/A.json" under "data" gives
// "scenes/A.json".
std::string Display(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

// The .json files directly in a folder, in name order; symbolic links are reported, not followed.
std::vector<fs::path> JsonFilesIn(const fs::path& dir, const fs::path& root, ContentErrors& errors,
                                  std::vector<fs::path>* folders = nullptr) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        errors.push_back({Display(dir, root), "", "", "", "cannot list the folder: " + ec.message()});
        return files;
    }
    for (const auto& entry : it) {
        std::error_code sec;
        // symlink_status looks at the entry itself; a status that followed links would report the
        // target's type and the link test below would never match.
        fs::file_status st = entry.symlink_status(sec);
        if (sec) {
            continue;
        }
        if (fs::is_symlink(st)) {
            errors.push_back({Display(entry.path(), root), "", "", "", "symbolic links are not read"});
        } else if (fs::is_directory(st)) {
            // Subfolders are handed back only to a caller that asks for them, and are otherwise
            // passed over without an error.
            if (folders) {
                folders->push_back(entry.path());
            }
        } else if (fs::is_regular_file(st) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order. Sorting gives the parts of a scene and the
    // reported errors the same order on every machine.
    std::sort(files.begin(), files.end());
    if (folders) {
        std::sort(folders->begin(), folders->end());
    }
    return files;
}

// Goes on after a failed file so that each unreadable one is reported. The sources are then
// incomplete, so callers build only when no error was added.
void ReadSources(const std::vector<SceneFile>& files, std::vector<SceneSource>& sources,
                 ContentErrors& errors) {
    for (const auto& f : files) {
        std::string text;
        std::string error;
        if (ReadContentFile(f.path, text, error)) {
            sources.push_back({f.display, std::move(text)});
        } else {
            errors.push_back({f.display, "", "", "", error});
        }
    }
}

} // namespace

// Does not follow links, so a link whose target is gone still counts as existing.
bool ContentPathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Follows links, unlike ContentPathExists: a link to a folder counts as a folder.
bool ContentFolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Fills `out` only on success and `error` only on failure. The checks run from the file's kind to
// its size to its content, so nothing is opened or allocated for a link, a folder or an oversized
// file.
bool ReadContentFile(const fs::path& path, std::string& out, std::string& error) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st)) {
        error = "cannot read: no such file";
        return false;
    }
    if (fs::is_symlink(st)) {
        error = "symbolic links are not read";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = "cannot read: not a regular file";
        return false;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read: " + ec.message();
        return false;
    }
    if (size > kMaxContentBytes) {
        // The shift turns bytes into MiB: a limit of 16777216 bytes would show as 16.
        error = "larger than " + std::to_string(kMaxContentBytes >> 20) + " MiB";
        return false;
    }
    // Binary mode keeps newline translation from making the count read differ from the file size
    // compared below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Catches a file that became shorter after its size was taken, as well as a read error.
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        error = "cannot read the whole file";
        return false;
    }
    out = std::move(text);
    return true;
}

void RegisterSceneFiles(World& world, std::string name, std::vector<SceneFile> files) {
    // Passes a copy of the list for CheckContent to read later; this has to come before the
    // callback below takes `files` by move.
    world.Context<SceneContent>().SetSceneFiles(name, files);
    world.RegisterScene(name, [name, files = std::move(files)](World& w) {
        std::vector<SceneSource> sources;
        ContentErrors errors;
        ReadSources(files, sources, errors);
        // If one part cannot be read, the scene is not built from the rest.
        if (errors.empty()) {
            errors = BuildScene(w, name, sources).errors;
        }
        if (!errors.empty()) {
            for (const auto& e : errors) {
                w.log().Error("Scene " + name + ": " + e.ToString());
            }
            // The failures are also kept in the world's SceneContent, beside the log lines.
            w.Context<SceneContent>().AddFailures(errors);
        }
    });
}

void RegisterSceneFiles(World& world, std::string name, const std::vector<fs::path>& files) {
    std::vector<SceneFile> list;
    for (const auto& f : files) {
        list.push_back({f, f.generic_string()});
    }
    RegisterSceneFiles(world, std::move(name), std::move(list));
}

// False means that reading or parsing failed and nothing was registered. Problems found while
// building appear later, in the log, each time the prefab is instantiated.
bool RegisterPrefabFile(World& world, std::string name, const SceneFile& file, ContentErrors& errors) {
    std::string text;
    std::string error;
    if (!ReadContentFile(file.path, text, error)) {
        errors.push_back({file.display, "", "", "", error});
        return false;
    }
    auto doc = ParsePrefab(name, {file.display, std::move(text)}, errors);
    if (!doc) {
        return false;
    }
    world.Context<SceneContent>().AddPrefab(doc);
    // The callback captures the parsed document, so instantiating the prefab does not read the
    // file again.
    world.RegisterPrefab(std::move(name), [doc](World& w, GameObject* parent) -> GameObject* {
        BuildResult r = BuildPrefab(w, *doc, parent);
        for (const auto& e : r.errors) {
            w.log().Error("Prefab " + doc->name + ": " + e.ToString());
        }
        // Build errors do not by themselves give nullptr: the first root is returned if there is
        // one.
        return r.roots.empty() ? nullptr : r.roots.front();
    });
    return true;
}

ContentErrors LoadContent(World& world, const fs::path& dataDir) {
    ContentErrors errors;
    const fs::path scenes = dataDir / "scenes";
    std::error_code ec;
    // The scenes folder is the only required one: without it nothing is registered. The animators
    // and prefabs folders may be absent without an error.
    if (!fs::is_directory(scenes, ec)) {
        errors.push_back({Display(scenes, dataDir), "", "", "", "no scenes folder in " + dataDir.string()});
        return errors;
    }
    // Animator controllers before anything is built: animators look theirs up when they wake.
    const fs::path animators = dataDir / "animators";
    if (fs::is_directory(animators, ec)) {
        for (const auto& file : JsonFilesIn(animators, dataDir, errors)) {
            const std::string shown = Display(file, dataDir);
            SceneSource source{shown, {}};
            std::string error;
            nlohmann::json j;
            if (!ReadContentFile(file, source.text, error)) {
                errors.push_back({shown, "", "", "", error});
            } else if (ParseContentJson(source, j, errors)) {
                for (auto& problem : world.Context<AnimatorControllers>().LoadControllers(j, shown)) {
                    errors.push_back({shown, "", "", "", std::move(problem)});
                }
            }
        }
    }
    // Prefabs first: scenes place them by name.
    const fs::path prefabs = dataDir / "prefabs";
    if (fs::is_directory(prefabs, ec)) {
        for (const auto& file : JsonFilesIn(prefabs, dataDir, errors)) {
            // The prefab's name is the file name without its extension: "prefabs/Door.json"
            // becomes "Door".
            RegisterPrefabFile(world, file.stem().string(), {file, Display(file, dataDir)}, errors);
        }
    }
    // An ordered map, so scenes are registered by name whether they came from a file or a folder.
    std::map<std::string, std::vector<SceneFile>> found;
    std::vector<fs::path> folders;
    for (const auto& file : JsonFilesIn(scenes, dataDir, errors, &folders)) {
        found[file.stem().string()] = {{file, Display(file, dataDir)}};
    }
    for (const auto& folder : folders) {
        std::string name = folder.filename().string();
        // Single files were entered first. With both "Menu.json" and a folder "Menu", the file
        // stays as the scene and the folder is reported and skipped.
        if (found.count(name)) {
            errors.push_back(
                {Display(folder, dataDir), "", "", "", "scene " + name + " is both a file and a folder"});
            continue;
        }
        std::vector<SceneFile> parts;
        // Only files directly in the scene's folder become its parts; deeper folders are not
        // searched.
        for (const auto& file : JsonFilesIn(folder, dataDir, errors)) {
            parts.push_back({file, Display(file, dataDir)});
        }
        if (parts.empty()) {
            errors.push_back({Display(folder, dataDir), "", "", "", "scene folder without .json files"});
            continue;
        }
        found[name] = std::move(parts);
    }
    for (auto& [name, files] : found) {
        RegisterSceneFiles(world, name, std::move(files));
    }
    return errors;
}

// Returns load errors first, then those of each scene, each prefab and the extra checks.
ContentErrors CheckContent(const fs::path& dataDir, const ContentCheckOptions& options) {
    World world;
    world.log().SetCapture(false);
    // Runs before loading so that whatever the caller sets up is in place when content is parsed
    // and validated.
    if (options.setUpWorld) {
        options.setUpWorld(world);
    }
    ContentErrors all = LoadContent(world, dataDir);
    auto append = [&all](const ContentErrors& more) { all.insert(all.end(), more.begin(), more.end()); };
    SceneContent& content = world.Context<SceneContent>();
    for (const auto& name : content.SceneNames()) {
        std::vector<SceneSource> sources;
        ContentErrors errors;
        ReadSources(*content.SceneFiles(name), sources, errors);
        // Kept apart from `errors` because the inspector fills it during BuildScene, whose result
        // is then assigned over `errors`. It also puts a scene's build errors ahead of its check
        // findings.
        ContentErrors found;
        const SceneInspector inspect = [&](const SceneInspection& scene) {
            for (const auto& check : options.sceneChecks) {
                ContentErrors more = check(world, scene);
                found.insert(found.end(), more.begin(), more.end());
            }
        };
        // A scene with an unreadable part is neither validated nor inspected, which avoids
        // follow-on errors from the gap.
        if (errors.empty()) {
            errors = BuildScene(world, name, sources, BuildMode::Validate, inspect).errors;
        }
        append(errors);
        append(found);
    }
    for (const auto& name : content.PrefabNames()) {
        // Each prefab is built on its own with no parent, so one that no scene places is checked
        // too.
        append(BuildPrefab(world, *content.FindPrefab(name), nullptr, BuildMode::Validate).errors);
    }
    for (const auto& check : options.extraChecks) {
        // An empty function in the list is skipped, since calling it would throw.
        if (check) {
            append(check(dataDir));
        }
    }
    return all;
}

} // namespace vesk
