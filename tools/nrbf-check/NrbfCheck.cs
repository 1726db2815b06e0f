// Interoperability checker for our save files, run under Mono.
//
// The assembly is named Munchfire 1.0.0.0 and declares the saved types under their saved names,
// because BinaryFormatter binds a stream's types by library and full type name. Only the members
// that are stored matter here; the rest of each game type lives in the C++ game.
//
//   mono Munchfire.exe dump FILE
//
// deserializes FILE with BinaryFormatter and prints the object graph in a canonical text form, so
// that two streams holding the same graph print the same text whatever their bytes.
//
//   mono Munchfire.exe write DIR
//
// serializes the reference save files the tests read (tests/data/nrbf) into DIR, so that their
// bytes are always those of BinaryFormatter itself and never of our own writer.

using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Text.RegularExpressions;

[assembly: AssemblyVersion("1.0.0.0")]

// The fields are only ever filled by the deserializer.
#pragma warning disable 0649

namespace Game
{
    public class PlayerStats
    {
        [Serializable]
        public struct SaveData
        {
            public int score;
            public int value;
            public ItemData[] inventory;
            public int version;
        }

        [Serializable]
        public struct ItemData
        {
            public SlotItem.FoodType type;
            public int level;
        }
    }

    public class SlotItem
    {
        public enum FoodType
        {
            EMPTY = 0,
            SOLID = 1,
            DRINK = 2
        }
    }

    public class PlayRecord
    {
        [Serializable]
        public struct SaveData
        {
            public int loop;
            public double playSeconds;
            public int enemiesBeaten;
            public SlotItem.FoodType bestItemType;
            public int bestItemLevel;
        }
    }

    public class LevelSettings
    {
        [Serializable]
        public struct SaveData
        {
            public int level;
            public int version;
        }
    }
}

namespace Veltro.GUI
{
    public class GdprControl
    {
        [Serializable]
        public struct GdprSettings
        {
            public bool accepted;
        }
    }
}

namespace Veltro.Score
{
    public class ScoreManager
    {
        [Serializable]
        public struct SaveDataScore
        {
            public double score;
        }
    }
}

namespace Veltro.InventorySystem
{
    public enum ItemType
    {
        Monster = 0,
        MonsterContainer = 1,
        Food = 2,
        HealthPotion = 3,
        Default = 4
    }

    [Serializable]
    public class Item
    {
        public string Name;
        public int Id;
    }

    [Serializable]
    public class InventorySlot
    {
        public ItemType[] AllowedItems;
        public Item item;
        public int amount;
    }

    [Serializable]
    public class Inventory
    {
        public InventorySlot[] Slots;
    }
}

public class GameManager
{
    [Serializable]
    public struct SaveData
    {
        public bool sounds;
        public bool hasAds;
        public bool vibration;
    }
}

public class LevelManager
{
    [Serializable]
    public struct SaveData
    {
        public int level;
        public int prevLevel;
    }
}

public class MusicManager
{
    [Serializable]
    public struct SaveData
    {
        public bool mute;
        public float volume;
    }
}

#pragma warning restore 0649

namespace Munchfire.Check
{
    // Identity of reference objects, so that a shared object is printed once.
    sealed class ReferenceComparer : IEqualityComparer<object>
    {
        public new bool Equals(object a, object b)
        {
            return ReferenceEquals(a, b);
        }

        public int GetHashCode(object o)
        {
            return RuntimeHelpers.GetHashCode(o);
        }
    }

    // Prints an object graph as indented text: one "name: value" line per member or element.
    // A reference object gets a label "#N" (N counts objects in print order) on its first visit and
    // prints as "@ref N" on every later one.
    sealed class GraphPrinter
    {
        const BindingFlags InstanceFields =
            BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly;

        readonly StringBuilder myText = new StringBuilder();
        readonly Dictionary<object, int> mySeen = new Dictionary<object, int>(new ReferenceComparer());

        public string Print(object root)
        {
            Line(0, "root", root, true);
            return myText.ToString();
        }

        // `shared` says whether the value came out of a slot that holds a reference. A value type
        // read from a struct field is a fresh box each time and has no identity to follow. Strings
        // are scalars here: they are immutable, so whether two equal strings are one instance
        // changes nothing the game can see, and a writer is free to store them either way.
        void Line(int depth, string name, object value, bool shared)
        {
            myText.Append(' ', depth * 2).Append(name).Append(": ");
            if (value == null)
            {
                myText.Append("null\n");
                return;
            }
            if (IsScalar(value))
            {
                myText.Append(Scalar(value)).Append('\n');
                return;
            }
            if (shared && !Label(value))
                return;
            Body(depth, value);
        }

        // Writes "#N " for a first visit and returns true; writes "@ref N" and returns false after.
        bool Label(object value)
        {
            int number;
            if (mySeen.TryGetValue(value, out number))
            {
                myText.Append("@ref ").Append(number).Append('\n');
                return false;
            }
            number = mySeen.Count + 1;
            mySeen.Add(value, number);
            myText.Append('#').Append(number).Append(' ');
            return true;
        }

        void Body(int depth, object value)
        {
            Array array = value as Array;
            if (array != null)
            {
                Elements(depth, array);
                return;
            }
            IDictionary dictionary = value as IDictionary;
            if (dictionary != null)
            {
                Entries(depth, dictionary);
                return;
            }
            Fields(depth, value);
        }

        void Elements(int depth, Array array)
        {
            Type element = array.GetType().GetElementType();
            myText.Append(TypeName(element)).Append(Shape(array)).Append('\n');
            bool shared = !element.IsValueType;
            int index = 0;
            foreach (object item in array)
            {
                Line(depth + 1, "[" + index.ToString(CultureInfo.InvariantCulture) + "]", item, shared);
                ++index;
            }
        }

        static string Shape(Array array)
        {
            StringBuilder shape = new StringBuilder("[");
            for (int dimension = 0; dimension < array.Rank; ++dimension)
            {
                if (dimension > 0)
                    shape.Append(',');
                int lower = array.GetLowerBound(dimension);
                if (lower != 0)
                    shape.Append(lower.ToString(CultureInfo.InvariantCulture)).Append("..");
                shape.Append(array.GetLength(dimension).ToString(CultureInfo.InvariantCulture));
            }
            return shape.Append(']').ToString();
        }

        // Entries are printed in ordinal order of their printed keys: the stored order is the
        // writer's choice, and the hash buckets are rebuilt on reading anyway.
        void Entries(int depth, IDictionary dictionary)
        {
            myText.Append(TypeName(dictionary.GetType())).Append(" count ")
                .Append(dictionary.Count.ToString(CultureInfo.InvariantCulture)).Append('\n');
            List<KeyValuePair<string, object>> entries = new List<KeyValuePair<string, object>>();
            foreach (DictionaryEntry entry in dictionary)
                entries.Add(new KeyValuePair<string, object>(Key(entry.Key), entry.Value));
            entries.Sort((a, b) => string.CompareOrdinal(a.Key, b.Key));
            Comparer(depth + 1, dictionary);
            foreach (KeyValuePair<string, object> entry in entries)
                Line(depth + 1, "[" + entry.Key + "]", entry.Value, true);
        }

        void Comparer(int depth, IDictionary dictionary)
        {
            PropertyInfo property = dictionary.GetType().GetProperty("Comparer");
            if (property == null)
                return;
            object comparer = property.GetValue(dictionary, null);
            myText.Append(' ', depth * 2).Append("comparer: ")
                .Append(comparer == null ? "null" : TypeName(comparer.GetType())).Append('\n');
        }

        static string Key(object key)
        {
            if (key == null)
                return "null";
            return IsScalar(key) ? Scalar(key) : TypeName(key.GetType());
        }

        void Fields(int depth, object value)
        {
            Type type = value.GetType();
            myText.Append(TypeName(type)).Append('\n');
            foreach (FieldInfo field in SerializedFields(type))
                Line(depth + 1, field.Name, field.GetValue(value), !field.FieldType.IsValueType);
        }

        // Base class fields first, each class's fields in declaration (metadata) order.
        static List<FieldInfo> SerializedFields(Type type)
        {
            List<FieldInfo> fields = new List<FieldInfo>();
            if (type.BaseType != null && type.BaseType != typeof(object) && type.BaseType != typeof(ValueType))
                fields.AddRange(SerializedFields(type.BaseType));
            List<FieldInfo> own = new List<FieldInfo>(type.GetFields(InstanceFields));
            own.RemoveAll(field => field.IsNotSerialized);
            own.Sort((a, b) => a.MetadataToken.CompareTo(b.MetadataToken));
            fields.AddRange(own);
            return fields;
        }

        static bool IsScalar(object value)
        {
            Type type = value.GetType();
            return type.IsPrimitive || type.IsEnum || value is string || value is decimal ||
                   value is DateTime || value is TimeSpan;
        }

        static string Scalar(object value)
        {
            Type type = value.GetType();
            return TypeName(type) + " " + ScalarText(value);
        }

        static string ScalarText(object value)
        {
            if (value is string)
                return Quote((string)value);
            if (value is Enum)
                return EnumText(value);
            if (value is double)
                return ((double)value).ToString("R", CultureInfo.InvariantCulture);
            if (value is float)
                return ((float)value).ToString("R", CultureInfo.InvariantCulture);
            if (value is char)
                return Quote(value.ToString());
            if (value is bool)
                return (bool)value ? "true" : "false";
            if (value is DateTime)
                return DateText((DateTime)value);
            if (value is TimeSpan)
                return ((TimeSpan)value).Ticks.ToString(CultureInfo.InvariantCulture) + " ticks";
            return Convert.ToString(value, CultureInfo.InvariantCulture);
        }

        static string EnumText(object value)
        {
            object number = Convert.ChangeType(value, Enum.GetUnderlyingType(value.GetType()),
                                               CultureInfo.InvariantCulture);
            return value.ToString() + " (" + Convert.ToString(number, CultureInfo.InvariantCulture) + ")";
        }

        static string DateText(DateTime date)
        {
            return date.Ticks.ToString(CultureInfo.InvariantCulture) + " ticks " + date.Kind.ToString();
        }

        // Everything outside printable ASCII is escaped, so the text compares byte for byte.
        static string Quote(string text)
        {
            StringBuilder quoted = new StringBuilder("\"");
            foreach (char c in text)
            {
                if (c == '"' || c == '\\')
                    quoted.Append('\\').Append(c);
                else if (c >= ' ' && c <= '~')
                    quoted.Append(c);
                else
                    quoted.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
            }
            return quoted.Append('"').ToString();
        }

        // Generic arguments are spelled out short, without the assembly-qualified names that would
        // bury the difference a diff is meant to show.
        static string TypeName(Type type)
        {
            if (!type.IsGenericType || type.IsGenericTypeDefinition)
                return type.FullName ?? type.Name;
            string name = Regex.Replace(type.GetGenericTypeDefinition().FullName, "`[0-9]+", "");
            List<string> arguments = new List<string>();
            foreach (Type argument in type.GetGenericArguments())
                arguments.Add(TypeName(argument));
            return name + "<" + string.Join(", ", arguments.ToArray()) + ">";
        }
    }

    // The object graphs of the reference files. Field values and insertion orders are part of
    // the files' bytes: the tests decode them to these values and compare our writer's output
    // with them byte for byte.
    static class ReferenceFiles
    {
        static Game.PlayerStats.ItemData Entry(Game.SlotItem.FoodType type, int level)
        {
            Game.PlayerStats.ItemData entry = new Game.PlayerStats.ItemData();
            entry.type = type;
            entry.level = level;
            return entry;
        }

        static Game.PlayerStats.SaveData Stats(Game.PlayerStats.ItemData[] inventory)
        {
            Game.PlayerStats.SaveData stats = new Game.PlayerStats.SaveData();
            stats.score = 1234;
            stats.value = 37;
            stats.inventory = inventory;
            stats.version = 2;
            return stats;
        }

        // Sixteen entries, three of them filled; the rest stay {EMPTY, 0}.
        static Game.PlayerStats.ItemData[] FullInventory()
        {
            Game.PlayerStats.ItemData[] items = new Game.PlayerStats.ItemData[16];
            items[0] = Entry(Game.SlotItem.FoodType.SOLID, 3);
            items[5] = Entry(Game.SlotItem.FoodType.DRINK, 0);
            items[15] = Entry(Game.SlotItem.FoodType.SOLID, 10);
            return items;
        }

        static Game.LevelSettings.SaveData Levels()
        {
            Game.LevelSettings.SaveData levels = new Game.LevelSettings.SaveData();
            levels.level = 3;
            levels.version = 2;
            return levels;
        }

        static Veltro.GUI.GdprControl.GdprSettings Consent()
        {
            Veltro.GUI.GdprControl.GdprSettings consent = new Veltro.GUI.GdprControl.GdprSettings();
            consent.accepted = true;
            return consent;
        }

        // One entity's records under its id, and a second entity that has saved nothing.
        static Dictionary<string, object> SingleSaveFile()
        {
            GameManager.SaveData game = new GameManager.SaveData();
            game.sounds = false;
            game.hasAds = true;
            game.vibration = false;
            LevelManager.SaveData level = new LevelManager.SaveData();
            level.level = 5;
            level.prevLevel = 4;
            Veltro.Score.ScoreManager.SaveDataScore score = new Veltro.Score.ScoreManager.SaveDataScore();
            score.score = 12345.5;
            MusicManager.SaveData music = new MusicManager.SaveData();
            music.mute = true;
            music.volume = 0.3f;
            Dictionary<string, object> entity = new Dictionary<string, object>();
            entity["GameManager"] = game;
            entity["LevelManager"] = level;
            entity["Veltro.Score.ScoreManager"] = score;
            entity["MusicManager"] = music;
            Dictionary<string, object> root = new Dictionary<string, object>();
            root["3f2a9c1e-0b7d-4e58-9a61-2c4d8e0f1b23"] = entity;
            root["a"] = new Dictionary<string, object>();
            return root;
        }

        static Veltro.InventorySystem.Item Item(string name, int id)
        {
            Veltro.InventorySystem.Item item = new Veltro.InventorySystem.Item();
            item.Name = name;
            item.Id = id;
            return item;
        }

        static Veltro.InventorySystem.InventorySlot Slot(Veltro.InventorySystem.Item item, int amount,
                                                         params Veltro.InventorySystem.ItemType[] allowed)
        {
            Veltro.InventorySystem.InventorySlot slot = new Veltro.InventorySystem.InventorySlot();
            // Every slot owns its restriction array, empty ones too, as a slot made in the game
            // does; a shared empty array would be stored once and referenced from every slot.
            slot.AllowedItems = allowed.Length == 0 ? new Veltro.InventorySystem.ItemType[0] : allowed;
            slot.item = item;
            slot.amount = amount;
            return slot;
        }

        // 24 slots; the first two hold one shared item object, the third an unnamed item.
        static Veltro.InventorySystem.Inventory Inventory()
        {
            Veltro.InventorySystem.Inventory inventory = new Veltro.InventorySystem.Inventory();
            inventory.Slots = new Veltro.InventorySystem.InventorySlot[24];
            Veltro.InventorySystem.Item apple = Item("Apple", 2);
            inventory.Slots[0] = Slot(apple, 5, Veltro.InventorySystem.ItemType.Food);
            inventory.Slots[1] = Slot(apple, 1);
            inventory.Slots[2] = Slot(Item("", -1), 0, Veltro.InventorySystem.ItemType.Monster,
                                      Veltro.InventorySystem.ItemType.Food);
            for (int i = 3; i < inventory.Slots.Length; ++i)
                inventory.Slots[i] = Slot(null, 0);
            return inventory;
        }

        // Null runs of one, two and eighteen slots between filled ones.
        static Veltro.InventorySystem.Inventory InventoryWithNullSlots()
        {
            Veltro.InventorySystem.Inventory inventory = new Veltro.InventorySystem.Inventory();
            inventory.Slots = new Veltro.InventorySystem.InventorySlot[24];
            inventory.Slots[0] = Slot(Item("Apple", 2), 5);
            inventory.Slots[2] = Slot(null, 0);
            inventory.Slots[5] = Slot(null, 0);
            return inventory;
        }

        // Values of other kinds under object: a plain struct first (it sets the declared value
        // type), a boxed int, a string, a null, and the first box again.
        static Dictionary<string, object> MixedValues()
        {
            GameManager.SaveData game = new GameManager.SaveData();
            game.hasAds = true;
            object boxed = game;
            Dictionary<string, object> values = new Dictionary<string, object>();
            values["GameManager"] = boxed;
            values["count"] = 7;
            values["name"] = "x";
            values["none"] = null;
            values["again"] = boxed;
            return values;
        }

        // Arrays of a primitive, of strings and of objects, which no save of ours holds.
        static object[] PlainArrays()
        {
            string a = "a";
            return new object[] {
                new int[] { 1, -2, 3 },
                new string[] { a, null, a, "" },
                new object[] { 7, 2.5f, "x", null, null, null },
            };
        }

        public static List<KeyValuePair<string, object>> All()
        {
            List<KeyValuePair<string, object>> files = new List<KeyValuePair<string, object>>();
            files.Add(new KeyValuePair<string, object>("player_stats.bin", Stats(FullInventory())));
            files.Add(new KeyValuePair<string, object>(
                "player_stats_empty_inventory.bin", Stats(new Game.PlayerStats.ItemData[0])));
            files.Add(new KeyValuePair<string, object>("player_stats_null_inventory.bin", Stats(null)));
            files.Add(new KeyValuePair<string, object>("levels.bin", Levels()));
            files.Add(new KeyValuePair<string, object>("gdpr.bin", Consent()));
            files.Add(new KeyValuePair<string, object>("save_sav.bin", SingleSaveFile()));
            files.Add(new KeyValuePair<string, object>("inventory.bin", Inventory()));
            files.Add(new KeyValuePair<string, object>("extra_dict_mixed_values.bin", MixedValues()));
            files.Add(new KeyValuePair<string, object>(
                "extra_inventory_null_slots.bin", InventoryWithNullSlots()));
            files.Add(new KeyValuePair<string, object>("extra_plain_arrays.bin", PlainArrays()));
            return files;
        }
    }

    static class Program
    {
        const string Usage = "usage: mono Munchfire.exe dump FILE | write DIR";

        static int Main(string[] args)
        {
            if (args.Length != 2 || (args[0] != "dump" && args[0] != "write"))
            {
                Console.Error.WriteLine(Usage);
                return 2;
            }
            try
            {
                if (args[0] == "write")
                    return Write(args[1]);
                Dump(args[1]);
                return 0;
            }
            catch (Exception error)
            {
                Console.Error.WriteLine(error);
                return 1;
            }
        }

        // Each file is read back from disk and serialized again: the same bytes twice show that
        // the graph survives the format and that nothing in it depends on the run.
        static int Write(string folder)
        {
            Directory.CreateDirectory(folder);
            int failures = 0;
            foreach (KeyValuePair<string, object> file in ReferenceFiles.All())
            {
                string path = Path.Combine(folder, file.Key);
                byte[] bytes = Serialize(file.Value);
                File.WriteAllBytes(path, bytes);
                byte[] again;
                using (FileStream stream = File.OpenRead(path))
                    again = Serialize(new BinaryFormatter().Deserialize(stream));
                if (!StructuralComparisons.StructuralEqualityComparer.Equals(bytes, again))
                {
                    Console.Error.WriteLine(path + ": reading and writing again gave other bytes");
                    ++failures;
                }
                Console.WriteLine(file.Key + " " + bytes.Length.ToString(CultureInfo.InvariantCulture) + " bytes");
            }
            return failures == 0 ? 0 : 1;
        }

        static byte[] Serialize(object root)
        {
            using (MemoryStream stream = new MemoryStream())
            {
                new BinaryFormatter().Serialize(stream, root);
                return stream.ToArray();
            }
        }

        static void Dump(string path)
        {
            object root;
            using (FileStream stream = File.OpenRead(path))
                root = new BinaryFormatter().Deserialize(stream);
            string text = new GraphPrinter().Print(root);
            using (Stream output = Console.OpenStandardOutput())
            {
                byte[] bytes = new UTF8Encoding(false).GetBytes(text);
                output.Write(bytes, 0, bytes.Length);
            }
        }
    }
}
