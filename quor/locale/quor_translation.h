// quor_translation.h: the table of the framework's own interface words (button
// captions, printing labels) in six languages, built at start-up from a source
// compiled into the program. Switching language moves one offset.
#pragma once

#include "quorstring.h"

enum QuorWord {
  WORD_LANGUAGE = 0,
  WORD_ENGLISH,
  WORD_FRENCH,
  WORD_GERMAN,
  WORD_SWEDISH,
  WORD_OK,
  WORD_CANCEL,
  WORD_YES,
  WORD_NO,
  WORD_DONE,
  WORD_TODAY,
  WORD_PRINTPREVIEW,
  WORD_PRINT,
  WORD_CURRENT,
  WORD_PAGE,
  WORD_ZOOM,
  WORD_PORTRAIT,
  WORD_LANDSCAPE,
  WORD_SCALE,
  WORD_MULTIPAGE,
  WORD_PRINTRANGE,
  WORD_COPIES,
  WORD_UP,
  WORD_DOWN,
};

// Texts grouped by language: all words of language 0, then of language 1, ...
struct QuorTranslationSource {
  int numlanguages;
  int numwords;
  const char *const *texts;
};

// The table built into the program: 6 languages of 24 UTF-8 words.
const QuorTranslationSource &QuorBuiltInTranslations();

class QuorTranslationTable {
 public:
  QuorTranslationTable() = default;
  QuorTranslationTable(const QuorTranslationTable &) = delete;
  QuorTranslationTable &operator=(const QuorTranslationTable &) = delete;
  ~QuorTranslationTable() { delete[] strings; }

  // Rebuilds every string from the source (each marked UTF-8); returns how many
  // were made. The selected language stays as it was.
  unsigned Load(const QuorTranslationSource &source);
  void SetLanguage(int index);
  // The word in the current language; valid until the next Load.
  QuorString *GetString(int word);
  int GetNumLanguages() const { return numlanguages; }
  int GetNumWords() const { return numwords; }
  int GetLanguage() const { return language; }

 private:
  int language = 0;
  int offset = 0;
  int numlanguages = 0;
  int numwords = 0;
  QuorString *strings = nullptr;
};

// The framework's own table: Quor::Init loads it from the built-in source, and
// Quor::SetLanguage and Quor::GetString read it.
QuorTranslationTable &QuorGetTranslations();
