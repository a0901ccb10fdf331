/*
 * The Get forms all end in Read, which looks the key up under the mutex, parses on a miss with the
 * lock released, then locks again to store the result. The list of keys being loaded travels with
 * the reader through nested templates, so each read knows which ones led to it.
 */
#include "engine/scene/content/TemplateCache.h"

#include <algorithm>

#include "engine/base/ContentFiles.h"
#include "engine/scene/content/ContentError.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/Template.h"

namespace ec {

std::shared_ptr<const Template> TemplateCache::Get(const std::string& key) {
    std::vector<std::string> loading;
    return Get(key, loading);
}

std::shared_ptr<const Template> TemplateCache::Get(const std::string& key,
                                                   std::vector<std::string>& loading) {
    return Read(key, nullptr, loading);
}

std::shared_ptr<const Template> TemplateCache::Get(const std::string& key, const std::string& text) {
    std::vector<std::string> loading;
    return Read(key, &text, loading);
}

std::shared_ptr<const Template> TemplateCache::Read(const std::string& key, const std::string* text,
                                                    std::vector<std::string>& loading) {
    {
        // std::mutex is not recursive: this scope must end before parsing, as a nested template
        // locks it again.
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = loaded_.find(key);
        if (found != loaded_.end()) return found->second;
    }
    // With A and B loading, a request for A gives "A: template includes itself (A -> B -> A)".
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        std::string chain;
        for (const std::string& k : loading) chain += k + " -> ";
        throw ContentError(key + ": template includes itself (" + chain + key + ")");
    }
    // Read without the lock: nested templates come back through here.
    struct Loading {
        std::vector<std::string>& keys;
        ~Loading() { keys.pop_back(); }
    } entry{loading};
    loading.push_back(key);
    ContentReader reader(*this, loading);
    auto made = std::make_shared<const Template>(
        key, reader.ReadTemplate(text ? *text : ContentFiles::ReadText(key), key));
    // A read that threw never gets here, so nothing is stored and a later Get tries again.
    std::lock_guard<std::mutex> lock(mutex_);
    // Another thread may have read it meanwhile; everyone shares the first.
    return loaded_.emplace(key, std::move(made)).first->second;
}

}  // namespace ec
