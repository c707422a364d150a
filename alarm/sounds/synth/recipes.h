#pragma once

#include "track.h"

namespace synth
{

// Each recipe fills a track of the rate and length it was made for.
void makeApe(Track &t);
void makeBirdChirping(Track &t);
void makeCatFight(Track &t);
void makeElephant(Track &t);
void makeHawk(Track &t);
void makePanther(Track &t);
void makeBuzzer(Track &t);
void makeTimer(Track &t);
void makeGong(Track &t);
void makeFanfare(Track &t);
void makeTrumpet(Track &t);

} // namespace synth
