/*
 * Writes the pictures of the main menu's dialogs into the sample tree and adds the dialogs' texts
 * to the strings sheet's rows. WriteMenuDialogs builds six lists of pieces, each a name, a size
 * and one flat colour. It hands each list with its folder to PutPieces, which writes one picture
 * animation per piece under the path folder plus name. The && chain stops at the first write that
 * fails, so no later folder is written after it. WithMenuDialogStrings is separate from the
 * pictures and only appends rows.
 */
#include "tools/sampledata/MenuDialogs.h"

namespace sampledata
{
namespace
{
// One picture to write: its name is joined straight onto a folder that ends in a backslash, e.g.
// "data\\images\\gui\\slider\\" + "indicator".
struct Piece
{
    const char* name;
    int width, height;
    Rgba colour;
};

// Stops and returns false at the first piece whose write fails; pieces already written stay in the
// tree. An empty list returns true.
bool PutPieces(TreeWriter& tree, const std::string& folder, const std::vector<Piece>& pieces)
{
    for (const Piece& piece : pieces)
        if (!PutPictureAnimation(tree, folder + piece.name, piece.width, piece.height, piece.colour))
            return false;
    return true;
}
} // namespace

bool WriteMenuDialogs(TreeWriter& tree)
{
    // Button templates: a folder with the four looks.
    const std::vector<Piece> dialogButton = {{"normal", 140, 44, {190, 140, 70, 255}},
                                             {"over", 140, 44, {220, 170, 90, 255}},
                                             {"pressed", 140, 44, {160, 110, 50, 255}},
                                             {"innactive", 140, 44, {150, 140, 130, 255}}};
    // Same four look names and colours as the dialog button, only 40 by 60 instead of 140 by 44.
    const std::vector<Piece> sideButton = {{"normal", 40, 60, {190, 140, 70, 255}},
                                           {"over", 40, 60, {220, 170, 90, 255}},
                                           {"pressed", 40, 60, {160, 110, 50, 255}},
                                           {"innactive", 40, 60, {150, 140, 130, 255}}};
    const std::vector<Piece> textBox = {{"text_box_corner", 8, 8, {90, 70, 50, 255}},
                                        {"text_box_border", 8, 8, {110, 85, 60, 255}},
                                        {"text_box_background", 16, 16, {250, 245, 230, 255}}};
    // The field's pieces go to the dialog_window folder, apart from the text box's in textbox;
    // their names differ too (text_field_* against text_box_*), so the two sets don't share a
    // name.
    const std::vector<Piece> field = {{"text_field_corner", 10, 10, {90, 70, 50, 255}},
                                      {"text_field_border", 10, 10, {110, 85, 60, 255}},
                                      {"text_field_background", 16, 16, {245, 235, 205, 255}}};
    const std::vector<Piece> checkBox = {{"normal", 36, 36, {200, 180, 140, 255}},
                                         {"over", 36, 36, {225, 205, 160, 255}},
                                         {"checked", 36, 36, {120, 160, 80, 255}}};
    const std::vector<Piece> slider = {{"slider_begin", 10, 20, {110, 85, 60, 255}},
                                       {"slider_end", 10, 20, {110, 85, 60, 255}},
                                       {"slider_empty", 200, 20, {80, 65, 50, 255}},
                                       {"slider_full", 200, 20, {200, 160, 70, 255}},
                                       {"indicator", 24, 32, {230, 220, 200, 255}},
                                       {"indicator_over", 24, 32, {255, 245, 220, 255}}};
    return PutPieces(tree, "data\\images\\gui\\dialog_button\\", dialogButton) &&
           PutPieces(tree, "data\\images\\gui\\side_button\\", sideButton) &&
           PutPieces(tree, "data\\images\\gui\\textbox\\", textBox) &&
           PutPieces(tree, "data\\images\\gui\\dialog_window\\", field) &&
           PutPieces(tree, "data\\images\\gui\\checkBox\\big\\", checkBox) &&
           PutPieces(tree, "data\\images\\gui\\slider\\", slider);
}

std::vector<std::vector<std::string>> WithMenuDialogStrings(std::vector<std::vector<std::string>> rows)
{
    // Each row holds three cells in the sheet's order: key, English, then German.
    const std::vector<std::vector<std::string>> added = {
        {"new profile header", "Your name, please", "Dein Name, bitte"},
        {"button ok", "OK", "OK"},
        {"button cancel", "Cancel", "Abbrechen"},
        {"mode relax", "Relaxed", "Entspannt"},
        {"mode normal", "Normal", "Normal"},
        {"mode hardcore", "Hardcore", "Hart"},
        // The dialog writes the mode's name, a space and its description on one line.
        {"description relax mode", "(no hurry, no clock)", "(ohne Eile, ohne Uhr)"},
        {"description normal mode", "(the clock gives stars)", "(die Uhr gibt Sterne)"},
        {"description hardcore mode", "(the clock decides)", "(die Uhr entscheidet)"},
        {"options effects", "Effects", "Effekte"},
        {"options music", "Music", "Musik"},
        {"options fullscreen", "Full screen", "Vollbild"},
        {"options disable_voices", "No voices", "Keine Stimmen"},
        {"options tips", "Tips", "Tipps"},
        {"profile header", "Who is playing?", "Wer spielt?"},
        {"button new player", "New player", "Neuer Spieler"},
        {"button delete", "Delete", "Loeschen"},
        {"message delete user", "Delete the player", "Den Spieler loeschen"},
        {"scores header", "Best villages", "Beste Doerfer"},
    };
    // Appended after the caller's rows, so those keep their order; keys already present are not
    // checked for duplicates.
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}
} // namespace sampledata
