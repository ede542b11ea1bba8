#include "platform/camera.h"

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace tessera {
namespace {

using CameraTest = testing::EngineTest;

Camera& MakeCamera(const char* name, const char* tag = "") {
    GameObject* object = GameObject::Create(name);
    object->tag = tag;
    return object->AddComponent<Camera>();
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneSwitchedOnElseTheFirstSwitchedOn) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("First");
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = MakeCamera("Main Camera", "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &tagged);

    // An object answers for its first camera only, switched on or not.
    Camera& second = tagged.gameObject().AddComponent<Camera>();
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "its first camera is off";
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_NE(Camera::main(), &second);

    GameObject::Destroy(&first.gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Of two cameras switched on, neither tagged, the one on the object made first answers, whichever
// camera was added first.
TEST_F(CameraTest, UntaggedCamerasAnswerInTheOrderTheirObjectsWereMade) {
    GameObject* older = GameObject::Create("Older");
    Camera& newer = MakeCamera("Newer");
    EXPECT_EQ(Camera::main(), &newer);
    Camera& onOlder = older->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &onOlder);
}

}  // namespace
}  // namespace tessera
