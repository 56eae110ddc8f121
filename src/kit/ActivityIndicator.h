#pragma once

#include "kit/View.h"

#include <optional>

namespace kit {

// A spinner. While hidesWhenStopped (the default) it is hidden whenever it is not animating.
class ActivityIndicator : public View {
public:
    // White and Gray are 20 points square, WhiteLarge 37.
    enum class Style { White, WhiteLarge, Gray };

    explicit ActivityIndicator(Style style = Style::White);

    Style style() const { return m_style; }
    const std::optional<Color>& color() const { return m_color; }
    void setColor(std::optional<Color> color) { m_color = color; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    std::string kindName() const override { return "ActivityIndicator"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    Style m_style;
    std::optional<Color> m_color;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
};

} // namespace kit
