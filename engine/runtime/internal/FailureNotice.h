#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/graphics/OverlayDrawer.h"

namespace ec {

class Fonts;
class RunFailures;
class TextTexture;

// The window's word to the player that the run went wrong (a level that cannot load would
// otherwise leave a black screen): once `failures` holds one, a panel over the top of the picture
// names the first and where the log is. Draws nothing while there is none. Main thread only.
class FailureNotice : public OverlayDrawer {
public:
    // `failures` must outlive this.
    FailureNotice(const RunFailures& failures, std::string logPath);
    ~FailureNotice() override;
    FailureNotice(const FailureNotice&) = delete;
    FailureNotice& operator=(const FailureNotice&) = delete;

    void DrawOverlay(Canvas& canvas) override;

    // The panel's text for the failures so far; empty while there is none.
    std::string Text() const;

private:
    const RunFailures& failures_;
    std::string logPath_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<TextTexture> text_;
    std::size_t shownCount_ = 0;
    std::string shownText_;
};

}  // namespace ec
