#pragma once

// What the navigation mesh is built for and how finely. The walker is the game's enemy: the mesh
// keeps its middle off walls and lets it up steps and slopes up to these limits.
//
// The cell size is a trade between the build's time and what stays passable, and Recast's cost
// goes with the number of cells: on a 180 m environment 0.25 m cells (520,000 of them) build in
// about 70 ms on one core, 0.125 m cells in about 300 ms, three times the 100 ms budget. A wall
// blocks every cell it touches, and the floor is worn back from it by whole cells: as few as reach
// the radius counting the half cell the wall's edge lies in on average, one at 0.25 m. The cells
// are laid so that edges on the level's 0.25 m grid fall in a cell's middle, so such a wall keeps
// the walker's middle 0.375 m off, round its corners too (a wall off the grid: 0.25 m to 0.5 m),
// and a 1 m gap between walls keeps three whole free cells wherever it falls: the middle one is
// floor. At 0.125 m cells the radius would hold to the centimetre everywhere, at four times the
// build.
struct NavMeshSettings {
  float agentRadius = 0.35f;           // metres from the agent's middle to a wall
  float agentHeight = 1.8f;            // headroom it needs
  float agentClimb = 0.45f;            // the highest step it walks up
  float maxSlope = 45;                 // degrees; steeper surfaces are walls
  float cellSize = 0.25f;              // metres, across the ground
  float cellHeight = 0.05f;            // metres, up
  float maxEdgeLength = 12;            // metres; longer mesh edges are split
  float maxSimplificationError = 1.f;  // cells a border may stray from the voxel outline
  float minRegionArea = 2;            // square metres; smaller islands (tops of crates) are dropped
  float mergeRegionArea = 20;         // square metres; smaller regions join a neighbour
  float detailSampleDistance = 1.5f;  // metres between height samples inside a polygon
  float detailSampleMaxError = 1;     // cell heights a sample may be off before it is kept
};
