/*
 * Shows the score tables read from scores.xml one at a time. Init sets the margins, runs
 * LoadScores to fill NormalTable and RelaxTable, then ShowTable builds the normal table's screen.
 * ShowTable discards and recreates every object, buttons included, so the enabled state of Back
 * and Forward is set by each caller after it returns; Back shows the normal table, Forward the
 * relax table and OK leaves the screen.
 */
#include "game/screens/ScoresScreen.h"

#include "engine/app/Log.h"
#include "engine/data/XmlBinReader.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/gui/ControlDraw.h"

#include <algorithm>
#include <cstring>

namespace Game
{
namespace
{
constexpr Color kRed{{255, 0, 0, 255}};
constexpr const char* kScoresFile = "scores.xml";

bool Is(const PoolString& name, const char* text)
{
    return std::strcmp(name.CStr(), text) == 0;
}

PoolWString Text(const char* key)
{
    return gGame->strings.GetText(PoolString(key));
}

// A plain button: no template, the caption as given.
Handle<Button> PlainButton(const PoolWString& caption)
{
    Handle<Button> button = CreateButton();
    button->text = caption;
    // The button is sized to its laid-out caption plus 20 across and 10 down; if layout gives
    // nothing it keeps its created size.
    const Handle<FormattedText> laidOut = LayOutLine(caption, button->font);
    if (laidOut.Get())
    {
        button->width = float(laidOut->width) + 20.0f;
        button->height = float(laidOut->height) + 10.0f;
    }
    return button;
}
} // namespace

ScoresScreen::ScoresScreen()
{
    Init();
}

void ScoresScreen::Init()
{
    margin = FloatPoint{50.0f, 25.0f};
    LoadScores();
    ShowTable(NormalTable, Text("mode normal"));
    backButton->enabled = false;
    forwardButton->enabled = true;
}

void ScoresScreen::LoadScores()
{
    XmlBinReader reader;
    try
    {
        // A failed open throws an int; the failure is forgotten and logged, and both tables stay
        // empty.
        reader.Open(PoolString(kScoresFile), true);
    }
    catch (int)
    {
        ForgetToleratedFailure();
        appLog("%s: the file is damaged and reads as empty", kScoresFile);
        return;
    }
    // Player entries before any normal or relax element go to the normal table.
    PoolArray<Handle<ScoresItem>>* current = &NormalTable;
    try
    {
        while (reader.Read())
        {
            // Only start nodes matter; other element names are ignored.
            if (reader.nodeType != XmlBinReader::NodeStart)
                continue;
            const PoolString element = reader.GetElementName();
            if (Is(element, "normal"))
                current = &NormalTable;
            else if (Is(element, "relax"))
                current = &RelaxTable;
            else if (Is(element, "player"))
            {
                Handle<ScoresItem> item = CreateScoresItem();
                // Each attribute is read in its own try block, so one damaged value does not drop
                // the entry; unknown attribute names are skipped.
                for (int32_t i = 0; i < reader.attributeCount; ++i)
                {
                    const XmlBinAttribute& attribute = reader.GetAttribute(i);
                    try
                    {
                        const PoolString name = attribute.GetName();
                        if (Is(name, "name"))
                            item->Name = attribute.AsString();
                        else if (Is(name, "score"))
                            item->Score = attribute.AsInt();
                    }
                    catch (int)
                    {
                        ForgetToleratedFailure();
                        // A damaged value shows as its default (0 or an empty name).
                        appLog("%s: a value of a player entry could not be read", kScoresFile);
                    }
                }
                // Appended even when no attribute was read.
                current->Append(item);
            }
        }
    }
    catch (int)
    {
        // Entries appended before the damaged node are kept.
        ForgetToleratedFailure();
        appLog("%s: reading stopped at a damaged node", kScoresFile);
    }
}

void ScoresScreen::ShowTable(const PoolArray<Handle<ScoresItem>>& table, const PoolWString& title)
{
    // Every object goes, the pressed button among them: its caller holds it until its handler ends.
    while (objects.Count() > 0)
        RemoveObjectAt(objects.Count() - 1);
    // Cleared because the hovered object may be one just removed.
    hoveredObject = Handle<GameObject>();
    const FontRef font = DefaultFont();

    headerLabel = CreateLabel(Text("scores header"), font, kRed);
    headerLabel->x = (1024.0f - headerLabel->width) / 2.0f;
    headerLabel->y = 25.0f;
    AddObject(headerLabel);
    titleLabel = CreateLabel(title, font, kRed);
    titleLabel->x = (1024.0f - titleLabel->width) / 2.0f;
    // The title sits just under the header, both centred across the 1024-wide view.
    titleLabel->y = 25.0f + headerLabel->height;
    AddObject(titleLabel);

    // Rows start two margins (50) below the title's top and each advances by one margin (25) plus
    // its taller label; e.g. labels 20 high put rows at 50, 95, 140 below it.
    float offset = 2.0f * margin.y;
    for (int32_t i = 0; i < table.Count(); ++i)
    {
        const ScoresItem& entry = *table.ItemAt(i).Get();
        Handle<Label> name = CreateLabel(entry.Name, font, kBlack);
        name->x = margin.x;
        name->y = titleLabel->y + offset;
        AddObject(name);
        Handle<Label> score = CreateLabel(PoolWString::FromInt(entry.Score), font, kRed);
        score->x = 1024.0f - score->width - margin.x;
        score->y = titleLabel->y + offset;
        AddObject(score);
        offset += margin.y + std::max(name->height, score->height);
    }

    // The callbacks reach this screen through its own handle index.
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    backButton = PlainButton(PoolWString(u"Back"));
    backButton->x = margin.x;
    // The three buttons share a bottom line one margin above the bottom edge of the 768-high view.
    backButton->y = 768.0f - margin.y - backButton->height;
    backButton->onClick = MakeCallback<ScoresScreen, &ScoresScreen::OnNormalClicked>(self);
    AddObject(backButton);
    okButton = PlainButton(Text("button ok"));
    okButton->x = (1024.0f - okButton->width) / 2.0f;
    okButton->y = 768.0f - margin.y - okButton->height;
    okButton->onClick = MakeCallback<ScoresScreen, &ScoresScreen::OnOkClicked>(self);
    AddObject(okButton);
    forwardButton = PlainButton(PoolWString(u"Forward"));
    forwardButton->x = 1024.0f - forwardButton->width - margin.x;
    forwardButton->y = 768.0f - margin.y - forwardButton->height;
    forwardButton->onClick = MakeCallback<ScoresScreen, &ScoresScreen::OnRelaxClicked>(self);
    AddObject(forwardButton);
}

void ScoresScreen::OnNormalClicked(Handle<> sender)
{
    // The rebuild releases the pressed button; it stays alive until its handler is done.
    Handle<> keep = sender;
    ShowTable(NormalTable, Text("mode normal"));
    forwardButton->enabled = true;
    backButton->enabled = false;
}

void ScoresScreen::OnRelaxClicked(Handle<> sender)
{
    Handle<> keep = sender;
    ShowTable(RelaxTable, Text("mode relax"));
    backButton->enabled = true;
    forwardButton->enabled = false;
}

void ScoresScreen::OnOkClicked(Handle<>)
{
    // Asks for screen 1000, the same request the start screen makes for the main menu, with the
    // fade reset to 0.
    gGame->fade = 0.0f;
    gGame->requestedScreen = 1000;
}
} // namespace Game

Handle<Game::ScoresScreen> CreateScoresScreen()
{
    return CreateObject<Game::ScoresScreen>();
}
