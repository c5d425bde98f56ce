/*
 * Keeps the start-up texts in several languages and serves them by position from one active table.
 * Selecting a language overwrites that table, and lookups read nothing else, so a selection has to
 * come before the first lookup. Until then the entries are null and a lookup answers with the text
 * "NULL".
 */
#include "device/host/StartupMessages.h"

#include <array>

namespace startup {

namespace {

using MessageTable = std::array<const char16_t*, kMessageCount>;

// A text's position is its message id, so the language tables must keep the same order. A table
// that is too short still compiles: the array fills the missing tail with null, and those ids read
// as "NULL".
constexpr MessageTable kEnglish = {
    u"Game installed.\nDo you want to launch it?",
    u"Could not launch the game.\nPlease launch it from Games folder.",
    u"Notice",
    u"Are you sure you want to quit?",
    u"Could not free the required memory to run the game.\nPlease try closing all running "
    u"applications and launch the game again.",
    u"Do you want to keep your saved data?",
};

constexpr MessageTable kCzech = {
    u"Hra byla nainstalována.\nChceš ji spustit?",
    u"Hru se nepodařilo spustit.\nSpusť ji prosím ze složky Hry.",
    u"Upozornění",
    u"Opravdu chceš skončit?",
    u"Uvolnení potrebné pameti se nezdarilo.\nZkus zavrít všechny aplikace a spustit hru "
    u"znovu.",
    u"Chceš zachovat uložená data?",
};

constexpr MessageTable kGerman = {
    u"Spiel installiert.\nMöchtest du es starten?",
    u"Das Spiel konnte nicht gestartet werden.\nBitte starte es aus dem Ordner Spiele.",
    u"Hinweis",
    u"Möchtest du das Spiel wirklich beenden?",
    u"Es gibt nicht genügend freien Speicherplatz für das Spiel.\nBeende bitte alle "
    u"Anwendungen und starte das Spiel erneut.",
    u"Möchtest du deine gespeicherten Daten behalten?",
};

constexpr MessageTable kSpanish = {
    u"Juego instalado.\n¿Quieres iniciarlo?",
    u"No se ha podido iniciar el juego.\nInícialo desde la carpeta Juegos.",
    u"Aviso",
    u"¿Seguro que quieres salir?",
    u"No se ha podido liberar el espacio de memoria requerido para ejecutar el juego.\nPor "
    u"favor, intenta cerrar todas las aplicaciones y vuelve a abrir el juego.",
    u"¿Quieres conservar los datos guardados?",
};

constexpr MessageTable kFrench = {
    u"Jeu installé.\nVoulez-vous le lancer ?",
    u"Impossible de lancer le jeu.\nLancez-le depuis le dossier Jeux.",
    u"Avis",
    u"Voulez-vous vraiment quitter ?",
    u"Impossible de libérer la mémoire requise pour lancer le jeu.\nFermez toutes les "
    u"applications en cours et relancez le jeu.",
    u"Voulez-vous conserver vos données sauvegardées ?",
};

constexpr MessageTable kPortuguese = {
    u"Jogo instalado.\nQueres iniciá-lo?",
    u"Não foi possível iniciar o jogo.\nInicia-o a partir da pasta Jogos.",
    u"Aviso",
    u"Tens a certeza de que queres sair?",
    u"Não foi possivel obter a memória requerida para que o jogo funcione.\nPor favor, tenta "
    u"fechar todas as aplicações e inicia o jogo de novo.",
    u"Queres manter os teus dados guardados?",
};

// Holds pointers to string literals, not copies of the texts.
MessageTable s_messages = {};

const MessageTable& tableFor(std::int32_t primaryLanguage)
{
    // The program start masks the language identifier down to its primary part before it gets
    // here, so 7 picks German whatever the other bits were. A language without a table gets
    // English.
    switch (primaryLanguage) {
    case 5: return kCzech;
    case 7: return kGerman;
    case 10: return kSpanish;
    case 12: return kFrench;
    case 22: return kPortuguese;
    default: return kEnglish;
    }
}

}  // namespace

void selectStartupMessages(std::int32_t primaryLanguage) { s_messages = tableFor(primaryLanguage); }

// The view points into a literal with static lifetime, so it stays valid even after another
// language is selected.
std::u16string_view startupMessage(unsigned id)
{
    // The range test comes first and guards the index. As id is unsigned, a negative argument such
    // as -1 wraps to a huge value and is caught here too.
    if (id >= kMessageCount || s_messages[id] == nullptr) return u"NULL";
    return s_messages[id];
}

}  // namespace startup
