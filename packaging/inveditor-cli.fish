# fish completion for inveditor-cli: the commands, each command's options,
# folders after --game, saves (*.sav) and backups (*.bak) for file arguments,
# loadouts (*.json) for import, definitions files for remap.

set -l commands show items modifiers set restore backups check export import remap diff

# No file names unless a command's argument takes one.
complete -c inveditor-cli -f

complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a show -d "Print the 96 slots of a save"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a items -d "List the items of the save's module"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a modifiers -d "List the game's item modifiers"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a set -d "Give slots another item and modifier"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a restore -d "Put a backup back in the save's place"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a backups -d "List the editor's backups of a save"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a check -d "List the slots that are not in order"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a export -d "Write the slots as a loadout by identifier"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a import -d "Give the slots the items of a loadout"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a remap -d "Carry a save across a module update"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -a diff -d "List the slots that differ from another save or a backup"
complete -c inveditor-cli -n "not __fish_seen_subcommand_from $commands" -l version -d "Print the version"

complete -c inveditor-cli -s h -l help -d "Print the usage"
complete -c inveditor-cli -l game -x -a "(__fish_complete_directories)" -d "The game folder"
complete -c inveditor-cli -n "__fish_seen_subcommand_from show items modifiers backups check diff" -l json -d "Print one JSON document"
complete -c inveditor-cli -n "__fish_seen_subcommand_from items modifiers" -l find -x -d "Only the entries that hold every word"
complete -c inveditor-cli -n "__fish_seen_subcommand_from items" -l sort -x -a "module price weight armor damage length speed" -d "The items in this order"
complete -c inveditor-cli -n "__fish_seen_subcommand_from items" -l type -x -a "horse one-handed two-handed polearm arrows bolts shield bow crossbow thrown goods head body foot hand pistol musket bullets animal book other" -d "Only the items of these types"
complete -c inveditor-cli -n "__fish_seen_subcommand_from modifiers" -l for -x -d "Only the modifiers that the game gives ITEM"
complete -c inveditor-cli -n "__fish_seen_subcommand_from set import remap" -l dry-run -d "Print what would change, write nothing"
complete -c inveditor-cli -n "__fish_seen_subcommand_from set import remap" -l no-backup -d "Keep no backup of the save"
complete -c inveditor-cli -n "__fish_seen_subcommand_from export" -s o -l output -r -k -a "(__fish_complete_suffix .json)" -d "Write the loadout to a file"
complete -c inveditor-cli -n "__fish_seen_subcommand_from export" -l skip-unknown -d "Leave out the slots that no identifier names"
complete -c inveditor-cli -n "__fish_seen_subcommand_from import" -l slots -x -d "Only these slots and ranges, as 1-12,40"
complete -c inveditor-cli -n "__fish_seen_subcommand_from remap" -l from -r -F -d "The item definitions before the update"
complete -c inveditor-cli -n "__fish_seen_subcommand_from remap" -l modifiers-from -r -F -d "The modifier definitions before the update"
complete -c inveditor-cli -n "__fish_seen_subcommand_from remap" -l empty-missing -d "Empty the slots whose identifier is gone"

complete -c inveditor-cli -n "__fish_seen_subcommand_from show items modifiers set backups check export remap" -k -a "(__fish_complete_suffix .sav)"
complete -c inveditor-cli -n "__fish_seen_subcommand_from restore diff" -k -a "(__fish_complete_suffix .sav; __fish_complete_suffix .bak)"
complete -c inveditor-cli -n "__fish_seen_subcommand_from import" -k -a "(__fish_complete_suffix .sav; __fish_complete_suffix .json)"
