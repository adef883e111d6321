#compdef inveditor-cli
# zsh completion for inveditor-cli: the commands, each command's options,
# folders after --game, saves (*.sav) and backups (*.bak) for file arguments,
# loadouts (*.json) for import, definitions files (*.txt) for remap.

_inveditor-cli() {
    local curcontext="$curcontext" state line ret=1
    typeset -A opt_args
    local -a commands=(
        'show:print the 96 slots of a save'
        'items:list the items of the save'"'"'s module'
        'modifiers:list the game'"'"'s item modifiers'
        'set:give slots another item and modifier'
        'restore:put a backup back in the save'"'"'s place'
        'backups:list the editor'"'"'s backups of a save'
        'check:list the slots that are not in order'
        'export:write the slots as a loadout by identifier'
        'import:give the slots the items of a loadout'
        'remap:carry a save across a module update'
        'diff:list the slots that differ from another save or a backup'
    )

    _arguments -C \
        '--game=[the game folder]:game folder:_files -/' \
        '(- *)'{-h,--help}'[print the usage]' \
        '(- *)--version[print the version]' \
        '1:command:->command' \
        '*::argument:->argument' && ret=0

    case $state in
        command)
            _describe -t commands command commands && ret=0
            ;;
        argument)
            curcontext="${curcontext%:*:*}:inveditor-cli-$words[1]:"
            local -a common=('--game=[the game folder]:game folder:_files -/'
                '(- *)'{-h,--help}'[print the help of the command]')
            case $words[1] in
                show)
                    _arguments $common '--json[print one JSON document]' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                items)
                    _arguments $common '--json[print one JSON document]' \
                        '--find=[only the entries that hold every word]:text: ' \
                        '--sort=[the items in this order]:key:(module price weight armor damage length speed)' \
                        '--type=[only the items of these types]:type:(horse one-handed two-handed polearm arrows bolts shield bow crossbow thrown goods head body foot hand pistol musket bullets animal book other)' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                modifiers)
                    _arguments $common '--json[print one JSON document]' \
                        '--find=[only the entries that hold every word]:text: ' \
                        '--for=[only the modifiers that the game gives the item]:item: ' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                set)
                    _arguments $common \
                        '--dry-run[print what would change, write nothing]' \
                        '--no-backup[keep no backup of the save]' \
                        '1:save:_files -g "*.sav(-.)"' \
                        '*:assignment (SLOT[-LAST]=ITEM[\:MODIFIER]): ' && ret=0
                    ;;
                restore)
                    _arguments $common \
                        '1:save:_files -g "*.sav(-.)"' \
                        '2:backup:_files -g "*.bak(-.)"' && ret=0
                    ;;
                backups | check)
                    _arguments $common '--json[print one JSON document]' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                export)
                    _arguments $common \
                        '(-o --output)'{-o+,--output=}'[write the loadout to a file]:loadout:_files -g "*.json(-.)"' \
                        '--skip-unknown[leave out the slots that no identifier names]' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                import)
                    _arguments $common \
                        '--slots=[only these slots and ranges, as 1-12,40]:slots: ' \
                        '--dry-run[print what would change, write nothing]' \
                        '--no-backup[keep no backup of the save]' \
                        '1:save:_files -g "*.sav(-.)"' \
                        '2:loadout:_files -g "*.json(-.)"' && ret=0
                    ;;
                remap)
                    _arguments $common \
                        '--from=[the item definitions before the update]:old item_kinds1.txt:_files' \
                        '--modifiers-from=[the modifier definitions before the update]:old item_modifiers.txt:_files' \
                        '--empty-missing[empty the slots whose identifier is gone]' \
                        '--dry-run[print what would change, write nothing]' \
                        '--no-backup[keep no backup of the save]' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                diff)
                    _arguments $common '--json[print one JSON document]' \
                        '1:save:_files -g "*.sav(-.)"' \
                        '2:other save or backup:_files -g "*.(sav|bak)(-.)"' && ret=0
                    ;;
            esac
            ;;
    esac
    return ret
}

_inveditor-cli "$@"
