#pragma once
// The window's language: which one a start of the program chooses, and the switch between the
// two while it runs. The window's texts are Japanese in the source and English through the
// program's own translation (ui/translations, compiled into the program); Qt's own dialogs (file
// dialogs, the buttons of message boxes) take Qt's shipped translation of the language. The
// translators are the application's, so the language is the whole program's at once.
#include "text/language.h"

#include <QString>

#include <optional>

class QSettings;

namespace window_language {

// The settings key of the choice the ヘルプ menu saves: "ja" or "en".
inline constexpr const char* settings_key = "language";

// The language of a locale name: English for "en" and every "en_..." ("en_US.UTF-8",
// "en_GB"), Japanese for every other name, "ja_JP.UTF-8", "C", "POSIX" and "" included.
coil::Language of_locale(const QString& name);
// The locale the environment gives the program's messages: LC_ALL, else LC_MESSAGES, else LANG.
QString environment_locale();
// The saved choice, if the settings hold one that names a language.
std::optional<coil::Language> saved(const QSettings& settings);
// The language of a start: the command line's first, then the saved choice, then the locale.
coil::Language at_start(std::optional<coil::Language> commandLine, const QSettings& settings,
                        const QString& locale);

// Installs the translations of the language in the application, which makes every widget
// retranslate itself (QEvent::LanguageChange). Returns false when a translation could not be
// loaded: the program's English is built in and always loads; Qt's own Japanese comes from the
// system's Qt translations and may be missing, the dialogs then stay in Qt's English.
bool apply(coil::Language language);
// The language last applied; Japanese before any.
coil::Language current();

// A text of the four forms (captions, buttons, window titles, the texts the handlers write):
// the form data's Japanese, or its English in an English window.
QString form_text(const QString& japanese);

} // namespace window_language
