/*
 * Loads the built-in words into a translation table and looks them up: SetLanguage picks the
 * language that later GetString calls answer in, so it comes before each lookup.
 */
#include <gtest/gtest.h>

#include "fatal.h"
#include "quor_translation.h"

TEST(TranslationTable, BuiltInWordsInEveryLanguage) {
  QuorTranslationTable table;
  // 144 entries are 6 languages of 24 words each.
  EXPECT_EQ(table.Load(QuorBuiltInTranslations()), 144u);
  EXPECT_EQ(table.Load(QuorBuiltInTranslations()), 144u);  // a reload replaces, never adds
  EXPECT_EQ(table.GetNumLanguages(), 6);
  struct Case {
    int language;
    QuorWord word;
    // UTF-8 bytes. A hex escape swallows any hex digits that follow it, so the ç before "ais" is
    // written in octal.
    const char *text;
  } cases[] = {
      {0, WORD_OK, "OK"},
      {0, WORD_CANCEL, "Cancel"},
      {0, WORD_SCALE, "Scale %"},
      {1, WORD_FRENCH, "Fran\303\247ais"},
      {1, WORD_ZOOM, "Bourdonnement"},
      {2, WORD_CANCEL, "Abbrechen"},
      {2, WORD_PORTRAIT, "Portr\xC3\xA4t"},
      {3, WORD_LANGUAGE, "Spr\xC3\xA5k"},
      {3, WORD_PRINTRANGE, "Skriv ut Range"},
      {4, WORD_SCALE, "?? %d"},
      {5, WORD_OK, "ok"},
      {5, WORD_SWEDISH, "???????"},
  };
  for (const Case &c : cases) {
    table.SetLanguage(c.language);
    const QuorString *text = table.GetString(c.word);
    EXPECT_STREQ(text->GetString(), c.text) << c.language << "/" << c.word;
    EXPECT_EQ(text->GetEncoding(), ENCODING_UTF8);
  }
  // These two words read the same in all six languages.
  for (int language = 0; language < 6; language++) {
    table.SetLanguage(language);
    EXPECT_STREQ(table.GetString(WORD_UP)->GetString(), "Up");
    EXPECT_STREQ(table.GetString(WORD_DOWN)->GetString(), "Down");
  }
}

TEST(TranslationTable, LoadKeepsTheSelectedLanguageAndBadIndexesAreFatal) {
  QuorTranslationTable table;
  table.Load(QuorBuiltInTranslations());
  table.SetLanguage(2);
  table.Load(QuorBuiltInTranslations());
  // No SetLanguage follows the second Load, so "Ja" shows that language 2 survived it; language 0
  // would give "Yes".
  EXPECT_STREQ(table.GetString(WORD_YES)->GetString(), "Ja");
  // Both indexes are one past the end: languages run from 0 to 5, words from 0 to 23.
  EXPECT_FATAL(table.SetLanguage(6), "Language 6 is not in the table!");
  EXPECT_FATAL(table.GetString(24), "Word 24 is not in the table!");
}
