// race_field.h — the circuit race as a step of the player's career: the player's own current
// car on the grid, and three opponents drawn from the player's league.
//
// Car 0 takes the current car's look (race_car_look.h: body, paint, vinyl, window tint, rims,
// tyres, LEDs, and the stance stored in the garage as the map shows it) and a kit engine and
// grip from its performance at its upgrade levels (race_car_tuning.h), so an upgraded car is
// faster on the circuit. The opponents keep the kit's wheels and body height.
// The opponents are three fleet cars in a row of the fleet (every car template, weakest to
// strongest by stock torque): league 0 the three weakest, the top league the three strongest,
// each upgraded to twice the league's number on every track (at most 20) and driven with a
// skill of 0.9 + 0.01 × league; each is painted in a colour of its own, the three of the
// palette furthest from the player's body colour, and named after it on the results board.
// The race then pays by position and keeps the car's records (race_prizes.h).
// Without an owned current car (a race opened on its own, as the kit's tests do) the kit's own
// field races, and nothing is paid.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/color.h"

namespace redline {

namespace racingkit {
struct RaceField;
}

// What RegisterRacingKit is given to dress every race.
void DressCareerRace(racingkit::RaceField& field);

struct RaceOpponent {
  std::string carID;
  int upgradeLevel = 0;  // on every track
  float skill = 1;
};
// The three opponents of a league (0-10) from the fleet's car ids, weakest first.
std::vector<RaceOpponent> OpponentsFor(int league, const std::vector<std::string>& fleetWeakestFirst);

struct RacePaint {
  const char* name;
  rl::Color color;
};
// The three paints of the palette furthest from the player's colour, in palette order.
std::vector<RacePaint> OpponentPaints(const rl::Color& playerColor);

}  // namespace redline
