/*
 * Checks the CQuendryxException family: the base's default text and how it treats a given or null
 * message, the fixed texts of the derived kinds, that each thrown kind is caught by a handler for
 * the base, and that each keeps its own type when rethrown.
 */
#include "model/items/EEPROMLocation.h"
#include "model/items/QuendryxException.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

TEST(QuendryxException, DefaultAndGivenMessages)
{
    EXPECT_STREQ(CQuendryxException().GetMessage(), "Quendrix Exception");
    EXPECT_STREQ(CQuendryxException("boom").GetMessage(), "boom");
    // A null message becomes an empty string rather than null.
    EXPECT_STREQ(CQuendryxException(nullptr).GetMessage(), "");
    // The derived kinds carry their own text, never the base default.
    EXPECT_STREQ(CIndexOutOfBoundsException().GetMessage(), "");
    EXPECT_STREQ(CNationalityIncompatibility().GetMessage(), "");
    EXPECT_STREQ(CExtractionOutOfBounds().GetMessage(),
                 "CEEPROMLocation::getAt ---> offset is bigger than the length of the array");
    EXPECT_STREQ(CInvalidParameter().GetMessage(), "CMULTIBYTELocation : how many bytes must be between 1 and 4.");
}

TEST(QuendryxException, ThrownKindIsCaughtByTheBase)
{
    // Offset 0 holds the 255 mark, so index 1 lies past the list; a std::array serves as the image
    // just as a vector does.
    const std::array<std::uint8_t, 2> image{255, 0};
    const CByteLocation location(0);
    std::string caught;
    try {
        location.getAt(image, 1);
    } catch (const CQuendryxException& e) {
        caught = e.GetMessage();
    }
    EXPECT_EQ(caught, "CEEPROMLocation::getAt ---> offset is bigger than the length of the array");
}

TEST(QuendryxException, EachKindKeepsItsTypeWhenRethrown)
{
    // Throws the given exception, catches it as the base and rethrows with a bare throw, which
    // passes on the original object, so the outer handlers can still tell the kinds apart. The
    // derived handlers come before the base handler, because a base handler listed first would
    // catch every kind.
    auto kindOf = [](auto thrown) -> std::string {
        try {
            try {
                throw thrown;
            } catch (const CQuendryxException&) {
                throw;
            }
        } catch (const CNationalityIncompatibility&) {
            return "nationality";
        } catch (const CIndexOutOfBoundsException&) {
            return "index";
        } catch (const CExtractionOutOfBounds&) {
            return "extraction";
        } catch (const CInvalidParameter&) {
            return "parameter";
        } catch (const CQuendryxException&) {
            return "base";
        }
        return "none";
    };
    EXPECT_EQ(kindOf(CNationalityIncompatibility()), "nationality");
    EXPECT_EQ(kindOf(CIndexOutOfBoundsException()), "index");
    EXPECT_EQ(kindOf(CExtractionOutOfBounds()), "extraction");
    EXPECT_EQ(kindOf(CInvalidParameter()), "parameter");
    EXPECT_EQ(kindOf(CQuendryxException()), "base");
}

} // namespace
