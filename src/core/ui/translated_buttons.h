// Message-box button captions in the language in force, for the Qt message presenter.
#pragma once
#include <functional>
#include <string>

#include "core/language.h"

namespace pk {

class QtMessagePresenter;

// Turns the presenter's English captions ("OK", "Yes", "No", "Cancel", ...) into the
// language in force through the text table. `state` must outlive the function; a later
// change of language applies to the next box.
std::function<std::string(const std::string&)> MakeTranslatedButtonText(const LanguageState& state);

// Gives `presenter` the translated captions.
void UseTranslatedButtons(QtMessagePresenter& presenter, const LanguageState& state);

}  // namespace pk
