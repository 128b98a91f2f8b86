#pragma once
// The numbers "Program error N." shows: each names a state the program
// holds to be impossible, so that a user's report says which one was met.
namespace zelko {

enum ProgramErrorNumber : int {
    ZeroCapacitanceError = 1,  // a converged C and Gp solve gave C = 0
    RegionWalkError = 2,       // the walk around a field region met a step it cannot take
    SingularFieldError = 3,    // the field at a node was evaluated where it is singular
};

}  // namespace zelko
