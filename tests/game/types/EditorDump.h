/*
 * Writes a registry record as text, so tests can compare whole records with one string comparison.
 * The type id and file index come first for every record. Next come the members of ObjectEditor,
 * of GameObjectEditor or of LevelEditor, for each of these classes the record's dynamic type
 * matches. A level record's own records are dumped in turn, each on a new line indented by two
 * spaces.
 */
#pragma once

#include "game/types/Editor.h"

#include <sstream>
#include <string>

// Every member of a record as one line, so that whole records compare at once.
inline std::string Dump(const Game::Editor& e)
{
    std::ostringstream out;
    out << "type=" << e.GetTypeId() << " file=" << e.fileIndex;
    if (auto* o = dynamic_cast<const Game::ObjectEditor*>(&e))
    {
        // The caption appears only as its length.
        out << " name=" << o->name.CStr() << " asset=" << o->assetName.CStr()
            << " caption=" << o->caption.Length() << " touch=" << o->touchX << "," << o->touchY << ","
            << o->touchWidth << "," << o->touchHeight << " variant=" << o->variant
            << " edited=" << o->editedState << " flags=";
        // Only the indices of set flags appear, each followed by ';', so a record with no flags
        // set prints nothing here.
        for (int32_t i = 0; i < Game::ObjectEditor::kPropertyFlagCount; ++i)
            if (o->propertyFlags[i])
                out << i << ";";
        out << " used=";
        // Each list of used cells is bracketed, so empty lists still show how many there are.
        for (int32_t l = 0; l < o->usedCells.Count(); ++l)
        {
            out << "[";
            for (int32_t i = 0; i < o->usedCells.At(l).Count(); ++i)
                out << o->usedCells.At(l).At(i).x << ":" << o->usedCells.At(l).At(i).y << ";";
            out << "]";
        }
        for (const auto* list : {&o->workerPoints, &o->enterPoints})
        {
            // Both point lists share one loop and are told apart by address.
            out << (list == &o->workerPoints ? " workers=" : " enters=");
            for (int32_t i = 0; i < list->Count(); ++i)
            {
                const Game::WorkPoint& p = list->At(i);
                out << p.x << ":" << p.y << ":" << p.orientation << ":" << p.flag << ";";
            }
        }
        out << " depth=" << o->depth << " hot=" << o->hotSpotX << "," << o->hotSpotY
            << " sel=" << o->selectionX << "," << o->selectionY << "," << o->selectionSize
            << " overlap=" << o->selectionOverlap << " lock=" << o->lock;
    }
    if (auto* g = dynamic_cast<const Game::GameObjectEditor*>(&e))
    {
        // A record without a prototype prints '-'. The nine bools print as 0 or 1 digits run
        // together, in the order flip, hidden, snow, stone, moss, pickable, broken, decor,
        // burning.
        out << " proto=" << (g->prototype ? g->prototype->name.CStr() : "-") << " at=" << g->x << "," << g->y
            << " rot=" << g->rotation << " size=" << g->size << " delay=" << g->delay << " bools=" << g->flip
            << g->hidden << g->snow << g->stone << g->moss << g->pickable << g->broken << g->decor
            << g->burning << " order=" << g->order << " range=" << g->range << " tag=" << g->tag.CStr()
            << " building=" << g->building << " treasures=";
        for (int32_t i = 0; i < g->treasures.Count(); ++i)
            out << g->treasures.At(i) << ";";
        // The colour bytes are cast to int so they print as numbers rather than as characters.
        out << " color=" << int(g->color[0]) << "," << int(g->color[1]) << "," << int(g->color[2]) << ","
            << int(g->color[3]) << " alpha=" << g->alpha << " refresh=" << g->refreshTime << ","
            << g->deltaRefreshTime << " trade=" << g->resourcesBuy << "," << g->resourcesBuyType << ","
            << g->resourcesSale << "," << g->resourcesSaleType << " layer=" << g->layer
            << " orient=" << g->orientationReal << " radius=" << g->radius << " src=" << g->srcPath.CStr()
            << " timer=" << g->timerBurning;
    }
    if (auto* l = dynamic_cast<const Game::LevelEditor*>(&e))
    {
        out << " records=" << l->records.Count();
        for (int32_t i = 0; i < l->records.Count(); ++i)
            out << "\n  " << Dump(*l->records.At(i));
    }
    return out.str();
}
