/*
 * Makes a new camera through the generic object factory and returns its handle.
 */
#include "game/objects/CameraClass.h"

Handle<Game::CameraClass> CreateCameraClass()
{
    return CreateObject<Game::CameraClass>();
}
