#pragma once

// Enters the egg, the game flow controller, the follow camera, the nest, the chick, the exploder
// and the fox's footsteps in the component type table with their content fields and operations.
void RegisterGameplayFlowTypes();
