// ec_include_check GRAPH SOURCE_ROOT FOLDER...: checks every `#include "..."` of the C++ files under
// the named folders of the checkout against the module graph CMake writes (<build>/module-graph.txt):
// a file may include only the files of the folders its target owns or sees and those its links
// export; code under game/ and app/ includes no engine header in an `internal` folder and no SDL
// header. Lists every problem, one a line, then a count; exits 1 when there is any.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What CMake knows: per target, the folders it owns and sees, its sources, what it links and what
// it passes on to those that link it.
struct Graph {
    std::map<std::string, std::vector<std::string>> owns, sees, links, exports;
    std::map<std::string, std::vector<std::string>> sourceOwners;  // file -> targets
    std::map<std::string, std::vector<std::string>> folderOwners;  // folder -> targets
};

Graph ReadGraph(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the module graph " + path);
    Graph graph;
    std::string kind, target, value;
    while (in >> kind >> target >> value) {
        if (kind == "owns") {
            graph.owns[target].push_back(value);
            graph.folderOwners[value].push_back(target);
        } else if (kind == "sees") {
            graph.sees[target].push_back(value);
        } else if (kind == "file") {
            graph.sourceOwners[value].push_back(target);
        } else if (kind == "links") {
            graph.links[target].push_back(value);
        } else if (kind == "exports") {
            graph.exports[target].push_back(value);
        } else {
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, on the way out.
            throw std::runtime_error(path + ": unknown line kind \"" + kind + "\"");
        }
    }
    return graph;
}

// The folders a target passes on to the code that links it: its own and, through its public
// links, those of what it links.
void AddExported(const Graph& graph, const std::string& target, std::set<std::string>& done,
                 std::set<std::string>& folders) {
    if (!done.insert(target).second) return;
    if (auto found = graph.owns.find(target); found != graph.owns.end())
        folders.insert(found->second.begin(), found->second.end());
    if (auto found = graph.exports.find(target); found != graph.exports.end())
        for (const std::string& next : found->second) AddExported(graph, next, done, folders);
}

std::set<std::string> VisibleFolders(const Graph& graph, const std::string& target) {
    std::set<std::string> folders, done;
    AddExported(graph, target, done, folders);
    if (auto found = graph.sees.find(target); found != graph.sees.end())
        folders.insert(found->second.begin(), found->second.end());
    if (auto found = graph.links.find(target); found != graph.links.end())
        for (const std::string& next : found->second) AddExported(graph, next, done, folders);
    return folders;
}

bool IsInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The targets a file belongs to: those that build it, else those owning the deepest folder holding it.
std::vector<std::string> OwnersOf(const Graph& graph, const std::string& file) {
    if (auto found = graph.sourceOwners.find(file); found != graph.sourceOwners.end()) return found->second;
    const std::vector<std::string>* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [folder, targets] : graph.folderOwners) {
        if (IsInside(file, folder) && folder.size() > bestLength) {
            best = &targets;
            bestLength = folder.size();
        }
    }
    return best ? *best : std::vector<std::string>{};
}

// The file named by an `#include` line, and whether it is quoted; nothing for other lines.
struct Include {
    std::string name;
    bool quoted = false;
};

std::optional<Include> ParseInclude(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
    const char close = line[at] == '"' ? '"' : '>';
    const size_t end = line.find(close, at + 1);
    if (end == std::string::npos) return std::nullopt;
    return Include{line.substr(at + 1, end - at - 1), close == '"'};
}

bool IsCppFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc" ||
           extension == ".inl";
}

bool IsInternal(const std::string& path) {
    return path.rfind("engine/", 0) == 0 && path.find("/internal/") != std::string::npos;
}

bool IsFaceOnly(const std::string& file) { return file.rfind("game/", 0) == 0 || file.rfind("app/", 0) == 0; }

// A problem line: where the include is, the file it names, and why it may not.
std::string IncludeProblem(const std::string& where, const std::string& included, const std::string& why) {
    return where + "includes \"" + included + "\", which " + why;
}

class Checker {
public:
    Checker(Graph graph, fs::path root) : graph_(std::move(graph)), root_(std::move(root)) {}

    void CheckFolder(const std::string& folder) {
        const fs::path start = root_ / folder;
        if (!fs::is_directory(start)) return;
        std::vector<std::string> files;
        for (auto it = fs::recursive_directory_iterator(start); it != fs::recursive_directory_iterator();
             ++it) {
            // Fixture folders hold data that no target builds.
            if (it->is_directory() && it->path().filename() == "fixtures") {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && IsCppFile(it->path()))
                files.push_back(it->path().lexically_relative(root_).generic_string());
        }
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) CheckFile(file);
    }

    int Report() const {
        for (const std::string& problem : problems_) std::cout << problem << "\n";
        std::cout << "include check: " << files_ << " files, " << problems_.size() << " problems\n";
        return problems_.empty() ? 0 : 1;
    }

private:
    void CheckFile(const std::string& file) {
        ++files_;
        const std::vector<std::string> owners = OwnersOf(graph_, file);
        if (owners.empty()) {
            problems_.push_back(file + ": no target builds it or owns its folder");
            return;
        }
        std::ifstream in(root_ / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::optional<Include> include = ParseInclude(line);
            if (!include) continue;
            const std::string where = file + ":" + std::to_string(number) + ": ";
            if (IsFaceOnly(file) && include->name.rfind("SDL", 0) == 0) {
                problems_.push_back(where + "includes " + include->name +
                                    ": game code reaches SDL only through the engine");
                continue;
            }
            if (!include->quoted) continue;
            const std::string& included = include->name;
            const std::string resolved = Resolve(file, included);
            if (resolved.empty()) {
                problems_.push_back(IncludeProblem(where, included, "is no file of the checkout"));
                continue;
            }
            if (IsFaceOnly(file) && IsInternal(resolved)) {
                problems_.push_back(IncludeProblem(where, included, "is internal to the engine"));
                continue;
            }
            for (const std::string& owner : owners) {
                if (!Sees(owner, resolved)) {
                    problems_.push_back(IncludeProblem(where, included, owner + " does not link"));
                    break;
                }
            }
        }
    }

    // The include as the compiler finds it: beside the including file first, then from the checkout.
    std::string Resolve(const std::string& file, const std::string& included) const {
        const fs::path beside = (fs::path(file).parent_path() / included).lexically_normal();
        if (fs::is_regular_file(root_ / beside)) return beside.generic_string();
        const fs::path fromRoot = fs::path(included).lexically_normal();
        if (fs::is_regular_file(root_ / fromRoot)) return fromRoot.generic_string();
        return "";
    }

    bool Sees(const std::string& target, const std::string& path) {
        auto found = visible_.find(target);
        if (found == visible_.end()) found = visible_.emplace(target, VisibleFolders(graph_, target)).first;
        for (const std::string& folder : found->second)
            if (IsInside(path, folder)) return true;
        return false;
    }

    Graph graph_;
    fs::path root_;
    std::map<std::string, std::set<std::string>> visible_;
    std::vector<std::string> problems_;
    int files_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: ec_include_check GRAPH SOURCE_ROOT FOLDER...\n";
        return 2;
    }
    try {
        Checker checker(ReadGraph(argv[1]), argv[2]);
        for (int i = 3; i < argc; ++i) checker.CheckFolder(argv[i]);
        return checker.Report();
    } catch (const std::exception& error) {
        std::cerr << "ec_include_check: " << error.what() << "\n";
        return 2;
    }
}
