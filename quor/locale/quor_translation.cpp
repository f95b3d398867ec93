// The translation table and its built-in source.
#include "quor_translation.h"

namespace {

// Languages 0-3 are English, French, German and Swedish; 4 and 5 have no name
// in the table and their texts are placeholders.
const char *const kTexts[] = {
    // English
    "Language", "English", "French", "German", "Swedish", "OK", "Cancel", "Yes", "No", "Done", "Today",
    "Print Preview", "Print", "Current", "Page", "Zoom", "Portrait", "Landscape", "Scale %", "Multi Page",
    "Print Range", "Copies", "Up", "Down",
    // French
    "Langue", "Anglais", "Fran\303\247ais", "German", "Swedish", "OK", "Annulation", "Oui", "Non", "Fait",
    "Aujourd'hui", "Imprimer Preview", "Imprimer", "Courant", "Page", "Bourdonnement", "Portrait", "Paysage",
    "Scale %", "Multi Page", "Imprimer Range", "Copies", "Up", "Down",
    // German
    "Sprache", "Englisch", "Franz\xC3\xB6sisch", "German", "Swedish", "OK", "Abbrechen", "Ja", "Nein", "Getan",
    "Heute", "Druckvorschau", "Drucken", "Aktuell", "Page", "Zoom", "Portr\xC3\xA4t", "Landschaft", "Skala%",
    "Multi Page", "Druckbereich", "Kopien", "Up", "Down",
    // Swedish
    "Spr\xC3\xA5k", "Engelska", "Franska", "German", "Swedish", "OK", "Avbryt", "Ja", "Nej", "Gjord", "Idag",
    "Print Preview", "Skriv ut", "Nuvarande", "Sida", "Zoom", "Portr\xC3\xA4tt", "Landscape", "Skala%",
    "Multi Sida", "Skriv ut Range", "Exemplar", "Up", "Down",
    // Language 4
    "??", "??", "??", "??", "??", "??", "??", "?", "?", "??", "??", "????", "??", "???", "?", "??", "??", "??",
    "?? %d", "??", "????", "??", "Up", "Down",
    // Language 5
    "??", "??", "?????", "????", "???????", "ok", "?????", "??", "???", "????", "??", "???????", "??", "???",
    "???", "???", "???", "??", "???? %d", "??????", "????", "???", "Up", "Down",
};

constexpr int kLanguages = 6;
constexpr int kWords = 24;
// The check covers only the total, 6 * 24 = 144 texts. A text is found by position alone, so each
// language block must keep the order of QuorWord.
static_assert(sizeof kTexts / sizeof kTexts[0] == kLanguages * kWords, "every language has every word");

}  // namespace

const QuorTranslationSource &QuorBuiltInTranslations() {
  static const QuorTranslationSource source = {kLanguages, kWords, kTexts};
  return source;
}

// Copies the source's texts in their flat order, so text i lands in strings[i] and the source is
// not needed afterwards. On the first call strings is null, which delete[] accepts.
unsigned QuorTranslationTable::Load(const QuorTranslationSource &source) {
  delete[] strings;
  numlanguages = source.numlanguages;
  numwords = source.numwords;
  int count = numlanguages * numwords;
  // A negative count would be an invalid array size, so it is held at 0; the loop then makes no
  // strings.
  strings = new QuorString[count > 0 ? count : 0];
  for (int i = 0; i < count; i++) {
    strings[i].SetString(source.texts[i]);
    strings[i].SetEncoding(ENCODING_UTF8);
  }
  return unsigned(count > 0 ? count : 0);
}

// Needs a Load first: until then numlanguages is 0 and every index fails the check. With 24 words,
// language 2 gives offset 48, the place of "Sprache".
void QuorTranslationTable::SetLanguage(int index) {
  Quor::AssertFormat(index >= 0 && index < numlanguages, "Language %d is not in the table!", index);
  language = index;
  offset = index * numwords;
}

QuorString *QuorTranslationTable::GetString(int word) {
  Quor::AssertFormat(word >= 0 && word < numwords, "Word %d is not in the table!", word);
  // In language 2, WORD_YES (7) reads strings[48 + 7], "Ja". The table keeps ownership, and a
  // change made through the pointer changes the table's own word.
  return &strings[offset + word];
}

// Created on the first call and never deleted, so destructors of static objects can still read
// words while the program exits.
QuorTranslationTable &QuorGetTranslations() {
  static QuorTranslationTable *table = new QuorTranslationTable;  // lives to the end of the program
  return *table;
}

// Pointers obtained earlier from GetString keep pointing at the previous language's words, so
// callers must fetch them again.
void Quor::SetLanguage(int index) { QuorGetTranslations().SetLanguage(index); }

QuorString *Quor::GetString(int word) { return QuorGetTranslations().GetString(word); }
