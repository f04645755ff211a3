/*
 * Checks how the document owns and switches reader models. SetMainModel takes the main model and
 * its attached model and makes the main one current, and the Use calls move currentModel between
 * main, attached and alternate. The alternate model is only borrowed. CountingModel destructors
 * raise fixture counters, which show each owned model deleted exactly once.
 */
#include "tests/model/document/DocFixture.h"

#include <memory>

namespace doctest {
namespace {

// The death counters are the fixture's: the document, and the models it holds, go at tear-down.
class DocModels : public DocFixture {
protected:
    int stationDeaths = 0, gunDeaths = 0, otherDeaths = 0, deaths = 0;
    int firstDeaths = 0, firstGunDeaths = 0, secondDeaths = 0;
};

// A main model with an attached one, both counting their destructions.
std::unique_ptr<CReaderModel> StationWithGun(int& stationDeaths, int& gunDeaths)
{
    auto station = std::make_unique<CountingModel>(stationDeaths);
    // The station owns the gun, and the document finds the gun through GetAttachedModel.
    station->SetAttachedModel(std::make_unique<CountingModel>(gunDeaths));
    return station;
}

TEST_F(DocModels, SettingTheMainModelMakesItCurrentWithItsAttachedModel)
{
    CTVCConfigDoc& d = MakeDoc();
    d.SetMainModel(StationWithGun(stationDeaths, gunDeaths));
    ASSERT_NE(d.GetMainModel(), nullptr);
    EXPECT_EQ(d.currentModel, d.GetMainModel());
    EXPECT_EQ(d.attachedModel, d.GetMainModel()->GetAttachedModel());
    EXPECT_NE(d.attachedModel, nullptr);
}

TEST_F(DocModels, SwitchesBetweenMainAttachedAndAlternate)
{
    CountingModel other(otherDeaths);
    CTVCConfigDoc& d = MakeDoc();
    d.SetMainModel(StationWithGun(stationDeaths, gunDeaths));
    CReaderModel* main = d.GetMainModel();

    d.UseAttachedModel();
    EXPECT_EQ(d.currentModel, main->GetAttachedModel());
    d.UseMainModel();
    EXPECT_EQ(d.currentModel, main);
    // Setting the alternate model does not switch to it; only UseAlternateModel does.
    d.SetAlternateModel(&other);
    EXPECT_EQ(d.currentModel, main);
    d.UseAlternateModel();
    EXPECT_EQ(d.currentModel, &other);
    d.UseMainModel();
    EXPECT_EQ(d.currentModel, main);
}

TEST_F(DocModels, UseAttachedModelWithoutOneLeavesTheCurrentModel)
{
    CTVCConfigDoc& d = MakeDoc();
    d.UseAttachedModel();
    EXPECT_EQ(d.currentModel, nullptr);
    d.SetMainModel(std::make_unique<CountingModel>(deaths));
    EXPECT_EQ(d.attachedModel, nullptr);
    // Without an attached model, UseAttachedModel keeps whatever is current: nothing before a main
    // model is set, and the main model after.
    d.UseAttachedModel();
    EXPECT_EQ(d.currentModel, d.GetMainModel());
}

TEST_F(DocModels, DestructionDeletesTheMainModelAndItsAttachedModelOnce)
{
    // The current model is the attached one, as while a gun's configuration is read.
    auto other = std::make_unique<CountingModel>(otherDeaths);
    CTVCConfigDoc& d = MakeDoc();
    d.SetMainModel(StationWithGun(stationDeaths, gunDeaths));
    d.SetAlternateModel(other.get());
    d.UseAttachedModel();
    DestroyDoc();
    // Each count is exactly 1, so the attached model is not deleted a second time through
    // currentModel.
    EXPECT_EQ(stationDeaths, 1);
    EXPECT_EQ(gunDeaths, 1);
    EXPECT_EQ(otherDeaths, 0); // the alternate model belongs to whoever set it
    EXPECT_EQ(g_pDocument, nullptr);
}

TEST_F(DocModels, ANewMainModelReplacesAndDeletesTheOld)
{
    CTVCConfigDoc& d = MakeDoc();
    d.SetMainModel(StationWithGun(firstDeaths, firstGunDeaths));
    d.UseAttachedModel();
    // Replacing the main model deletes the old station together with its gun, and the attached
    // pointer is cleared rather than left pointing at the deleted gun.
    d.SetMainModel(std::make_unique<CountingModel>(secondDeaths));
    EXPECT_EQ(firstDeaths, 1);
    EXPECT_EQ(firstGunDeaths, 1);
    EXPECT_EQ(d.currentModel, d.GetMainModel());
    EXPECT_EQ(d.attachedModel, nullptr);
    EXPECT_EQ(d.alternateModel, nullptr);
    // Passing null deletes the second model and leaves no current model.
    d.SetMainModel(nullptr);
    EXPECT_EQ(secondDeaths, 1);
    EXPECT_EQ(d.currentModel, nullptr);
}

TEST_F(DocModels, DestructionPausesHalfASecondThroughTheClock)
{
    MakeDoc();
    // Pauses recorded during construction are cleared, so only the destructor's 500 ms pause is
    // counted.
    clock.ClearSleeps();
    DestroyDoc();
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{500});
}

} // namespace
} // namespace doctest
