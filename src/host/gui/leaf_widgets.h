#pragma once

#include "base/ordered_map.h"
#include "host/gui/widget.h"

namespace host::gui {

enum class Align { Left, Center, Right };

/// A filled rectangle.
class Shape : public Widget {};

/// A text, in the default font. "{name}" in the text is a template variable, replaced once the variables are flushed;
/// "{{" is a brace.
class TextField : public Widget {
public:
    float fontSize = 24;
    Align align = Align::Left;

    /// What shows: the template with the flushed variables in place.
    std::string text() const override { return _shown; }
    /// Sets the template, and shows it with the variables flushed so far.
    void setText(std::string text) override;

    /// Takes effect at `flushVars`.
    TextField& setVar(std::string_view variable, std::string value);
    void flushVars();

protected:
    void applyGears() override;
    virtual void show(std::string text) { _shown = std::move(text); }

private:
    std::string render() const;

    std::string _template, _shown;
    base::OrderedMap<std::string, std::string> _vars, _flushed;
};

/// A text with links, written `<a href="data">label</a>`; the label shows, and a tap on it raises `onClickLink` with
/// the data.
class RichTextField : public TextField {
public:
    EventListener onClickLink;

    /// Each link's data and label, in the order of the text.
    const std::vector<std::pair<std::string, std::string>>& links() const { return _links; }
    /// Taps the link with that data, as a user would. False when the text has no such link.
    bool clickLink(std::string_view data);

protected:
    void show(std::string text) override;
    void onDispose() override { onClickLink.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> _links;
};

/// A bar that fills from the left.
class ProgressBar : public Widget {
public:
    double max = 100;
    Color background{0.2f, 0.2f, 0.2f, 1};

    double value() const { return _value; }
    void setValue(double value) { _value = value; }

private:
    double _value = 0;
};

}  // namespace host::gui
